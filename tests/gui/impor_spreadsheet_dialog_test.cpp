// "Impor dari Spreadsheet" played through its Qt widgets: the main menu's link, the preview, the
// role menu of a column heading, the key source, the check list and the two buttons.
#include "gui/impor_spreadsheet_dialog.h"

#include "core/session.h"
#include "gui/analyzer_app.h"
#include "gui/main_window.h"
#include "result_windows_fixture.h"
#include "support/test_files.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::test {
namespace {

using gui::ImporSpreadsheetDialog;

// Two subjects under a key row; Budi's first answer is no answer.
const std::string Sheet = "Nama;1;2;3;4\n"
                          "KUNCI;a;b;c;d\n"
                          "Ani;a;b;c;d\n"
                          "Budi;?;b;c;a\n";

class ImporAnalyzer {
public:
    ImporAnalyzer() : app(AnalyzerKind::PilihanGanda, {}) {
        QApplication::setQuitOnLastWindowClosed(false);
        path = folder.File("kelas.csv");
        WriteFile(path, Sheet);
        gui::QtUserInterface& ui = app.Ui();
        hooks.push_back(
            ui.SpreadsheetFileDialog.Connect([this] { return std::optional<std::string>(path); }));
        hooks.push_back(ui.Windows[Window::EditDataMentah].Connect([this] { ++editorShown; }));
        app.Main().show();
    }

    // Clicks the menu's link and plays the dialog with act.
    void Import(const std::function<void(ImporSpreadsheetDialog&)>& act) {
        PlayModal<ImporSpreadsheetDialog>(act, [this] {
            QTest::mouseClick(app.Main().Link(MenuLink::LImporSpreadsheet), Qt::LeftButton);
        });
    }

    TempFolder folder;
    std::string path;
    gui::AnalyzerApp app;
    int editorShown = 0;
    std::vector<Connection> hooks;
};

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// On the indicator: a radio button as wide as its grid cell reacts only there and on its text.
void ClickRadio(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void ClickHeading(QTableView* view, int column) {
    QHeaderView* heading = view->horizontalHeader();
    const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                    heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, at);
}

void ChooseRole(ImporSpreadsheetDialog& dialog, const QString& caption) {
    QMenu* menu = dialog.RoleMenu();
    ASSERT_TRUE(menu->isVisible());
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) {
            chosen = action;
        }
    }
    ASSERT_NE(chosen, nullptr) << caption.toStdString();
    menu->close();
    chosen->trigger();
}

TEST(ImporSpreadsheetDialog, MapsChecksAndImportsIntoANewUnnamedDocument) {
    ImporAnalyzer analyzer;
    analyzer.Import([](ImporSpreadsheetDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Impor dari Spreadsheet");
        QTableView* preview = dialog.Preview();
        EXPECT_EQ(preview->model()->rowCount(), 4);
        EXPECT_EQ(preview->model()->columnCount(), 5);
        EXPECT_EQ(preview->model()->index(2, 0).data().toString(), "Ani");
        EXPECT_EQ(preview->model()->headerData(4, Qt::Horizontal).toString(), "E\nJawaban");
        EXPECT_TRUE(dialog.Header()->isChecked());
        EXPECT_TRUE(dialog.KeyNamedRow()->isChecked());
        EXPECT_TRUE(dialog.Impor()->isEnabled());
        const QStringList lines = Lines(dialog.CheckList());
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[1].startsWith("1 sel bukan jawaban yang sah")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].contains("\"?\"")) << lines[2].toStdString();

        // The last column left out through its heading's menu: three items.
        ClickHeading(preview, 4);
        ChooseRole(dialog, "Abaikan");
        EXPECT_EQ(preview->model()->headerData(4, Qt::Horizontal).toString(), "E\nAbaikan");
        EXPECT_TRUE(Lines(dialog.CheckList())[0].contains("jumlah butir soal: 3"));

        // A typed key of another length cannot be imported; the named row again can.
        ClickRadio(dialog.KeyText());
        QTest::keyClicks(dialog.KeyTextEdit(), "ab");
        EXPECT_FALSE(dialog.Impor()->isEnabled());
        EXPECT_EQ(dialog.CheckList()->count(), 1);
        ClickRadio(dialog.KeyNamedRow());
        EXPECT_TRUE(dialog.KeyNamedRow()->isChecked());
        EXPECT_TRUE(dialog.Impor()->isEnabled());

        QTest::mouseClick(dialog.Impor(), Qt::LeftButton);
    });
    const TDataMentah& data = analyzer.app.Session().DataMentah();
    EXPECT_EQ(data.Kunci, "abc");
    ASSERT_EQ(data.JawabanCount(), 2);
    EXPECT_EQ(data.GetJawaban(1).Nama, "Budi");
    EXPECT_EQ(data.GetJawaban(1).Jwb, "*bc");
    EXPECT_TRUE(data.IsChanged);
    EXPECT_EQ(analyzer.app.Session().Global().FileName, "Belum_ada_nama.tav");
    EXPECT_EQ(analyzer.editorShown, 1);
}

TEST(ImporSpreadsheetDialog, BatalImportsNothing) {
    ImporAnalyzer analyzer;
    const std::string before = analyzer.app.Session().Global().FileName;
    analyzer.Import(
        [](ImporSpreadsheetDialog& dialog) { QTest::mouseClick(dialog.Batal(), Qt::LeftButton); });
    EXPECT_EQ(analyzer.app.Session().DataMentah().JawabanCount(), 0);
    EXPECT_FALSE(analyzer.app.Session().DataMentah().IsChanged);
    EXPECT_EQ(analyzer.app.Session().Global().FileName, before);
    EXPECT_EQ(analyzer.editorShown, 0);
}

} // namespace
} // namespace taviro::test
