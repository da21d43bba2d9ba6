// Qt's own dialogs and menus speak Indonesian once the program's translation is installed.
#include "gui/translations.h"

#include "support/test_files.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace taviro::gui {
namespace {

// The translation for the length of one test: the other tests see Qt as it comes.
class Indonesian {
public:
    Indonesian() : translator_(InstallIndonesianTranslation(*QCoreApplication::instance())) {}
    ~Indonesian() {
        if (translator_ != nullptr) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }
    Indonesian(const Indonesian&) = delete;
    Indonesian& operator=(const Indonesian&) = delete;
    bool Loaded() const { return translator_ != nullptr; }

private:
    QTranslator* translator_;
};

std::set<QString> Texts(const QList<QLabel*>& labels) {
    std::set<QString> texts;
    for (const QLabel* label : labels) {
        texts.insert(label->text());
    }
    return texts;
}

std::set<QString> Texts(const QList<QAction*>& actions) {
    std::set<QString> texts;
    for (const QAction* action : actions) {
        // A menu's action text may end in a tab and its shortcut.
        if (!action->isSeparator()) {
            texts.insert(action->text().section('\t', 0, 0));
        }
    }
    return texts;
}

void ExpectContains(const std::set<QString>& texts, const std::vector<QString>& wanted) {
    for (const QString& text : wanted) {
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
}

TEST(Translations, FileDialogButtonsLabelsHeadingsAndMenu) {
    Indonesian indonesian;
    ASSERT_TRUE(indonesian.Loaded());
    test::TempFolder folder;
    test::WriteFile(folder.File("ujian.tav"), "x");
    struct Case {
        QFileDialog::AcceptMode Mode;
        QString Accept;
    };
    for (const Case& c :
         {Case{QFileDialog::AcceptOpen, "&Buka"}, Case{QFileDialog::AcceptSave, "&Simpan"}}) {
        QFileDialog dialog(nullptr, "Baca File", QString::fromStdString(folder.Path().string()),
                           "File taviro (*.tav)");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(c.Mode);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

        const auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        std::set<QString> buttons;
        for (const QAbstractButton* button : box->buttons()) {
            buttons.insert(button->text());
        }
        EXPECT_EQ(buttons, (std::set<QString>{c.Accept, "Batal"}));
        ExpectContains(Texts(dialog.findChildren<QLabel*>()),
                       {"Lihat di:", "&Nama file:", "Jenis file:"});

        std::set<QString> tips;
        for (const QToolButton* button : dialog.findChildren<QToolButton*>()) {
            tips.insert(button->toolTip());
        }
        ExpectContains(tips, {"Kembali", "Maju", "Folder Induk", "Buat Folder Baru",
                              "Tampilan Daftar", "Tampilan Rinci"});

        const auto* view = dialog.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        std::vector<QString> headings;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            headings.push_back(view->model()->headerData(column, Qt::Horizontal).toString());
        }
        EXPECT_EQ(headings, (std::vector<QString>{"Nama", "Ukuran", "Jenis", "Tanggal Diubah"}));

        // The context menu of the file list is made of these actions.
        ExpectContains(Texts(dialog.findChildren<QAction*>()),
                       {"&Ganti Nama", "&Hapus", "Tampilkan file &tersembunyi", "Folder &Baru"});
    }
}

TEST(Translations, MessageBoxButtonsAndTextFieldMenus) {
    Indonesian indonesian;
    ASSERT_TRUE(indonesian.Loaded());
    QMessageBox box(QMessageBox::Question, "Konfirmasi", "?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok |
                        QMessageBox::Close);
    std::set<QString> buttons;
    for (const QAbstractButton* button : box.buttons()) {
        buttons.insert(button->text());
    }
    EXPECT_EQ(buttons, (std::set<QString>{"&Ya", "&Tidak", "Batal", "OK", "Tutup"}));

    const std::vector<QString> edits = {"&Batalkan", "&Ulangi", "Po&tong",    "&Salin",
                                        "&Tempel",   "Hapus",   "Pilih Semua"};
    QLineEdit line("teks");
    const std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
    ExpectContains(Texts(lineMenu->actions()), edits);
    QPlainTextEdit plain("teks");
    const std::unique_ptr<QMenu> plainMenu(plain.createStandardContextMenu());
    ExpectContains(Texts(plainMenu->actions()), edits);
}

} // namespace
} // namespace taviro::gui
