#include "core/global.h"
#include "gui/preview_dialog.h"
#include "gui/report_text_view.h"
#include "support/test_files.h"

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace taviro::gui {
namespace {

TEST(PreviewDialog, ShowsTheLinesAndAppendsEachSaveToTheFile) {
    test::TempFolder folder;
    TGlobal global(AnalyzerKind::PilihanGanda);
    global.FileName = "/data/ujian1.tav";
    TFMemoCetak preview;
    preview.MCetak = {"RELIABILITAS TES", "", "Rata2=  3.50"};
    PreviewDialog dialog(preview, global);
    EXPECT_EQ(dialog.windowTitle(), "Preview");
    EXPECT_TRUE(dialog.Text()->isReadOnly());
    EXPECT_EQ(dialog.Text()->toPlainText(), "RELIABILITAS TES\n\nRata2=  3.50\n");

    std::vector<QString> proposed;
    const QString target = QString::fromStdString(folder.File("laporan.txt"));
    dialog.ChooseTextFile = [&](const QString& name) -> std::optional<QString> {
        proposed.push_back(name);
        return target;
    };
    dialog.AskExistingFile = [](const QString&) -> std::optional<TFMemoCetak::SaveMode> {
        return TFMemoCetak::SaveMode::Tambahkan;
    };
    dialog.SaveToFile();
    dialog.SaveToFile();
    EXPECT_EQ(proposed.front(), "ujian1.txt");
    EXPECT_EQ(test::ReadFile(folder.File("laporan.txt")),
              "RELIABILITAS TES\n\nRata2=  3.50\nRELIABILITAS TES\n\nRata2=  3.50\n");

    // Cancelling writes nothing.
    dialog.ChooseTextFile = [](const QString&) -> std::optional<QString> { return std::nullopt; };
    dialog.SaveToFile();
    EXPECT_EQ(test::ReadFile(folder.File("laporan.txt")).size(), 2u * 31u);
}

TEST(PreviewDialog, PrintsEveryLineToAPdfInOrder) {
    test::TempFolder folder;
    TGlobal global(AnalyzerKind::Uraian);
    TFMemoCetak preview;
    for (int i = 1; i <= 120; ++i) {
        std::string line = "Baris " + std::to_string(i) + " ";
        line += std::string(80 - line.size() - 1, '.') + "|";
        preview.MCetak.push_back(line);
    }
    PreviewDialog dialog(preview, global);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.File("laporan.pdf")));
    const int pages = dialog.PrintTo(printer);
    EXPECT_GE(pages, 2);

    QProcess pdftotext;
    pdftotext.start("pdftotext",
                    {"-layout", QString::fromStdString(folder.File("laporan.pdf")), "-"});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0) {
        GTEST_SKIP() << "pdftotext is not available";
    }
    const std::string text = pdftotext.readAllStandardOutput().toStdString();
    std::size_t at = 0;
    for (int i = 1; i <= 120; ++i) {
        const std::string wanted = "Baris " + std::to_string(i) + " ";
        const std::size_t found = text.find(wanted, at);
        ASSERT_NE(found, std::string::npos) << "line " << i << " is missing or out of order";
        // Each line is whole on its page: its end marker follows on the same line.
        const std::size_t end = text.find('\n', found);
        EXPECT_EQ(text[text.find_last_not_of(' ', end - 1)], '|') << "line " << i;
        at = found + wanted.size();
    }
    for (int page = 1; page <= pages; ++page) {
        EXPECT_NE(text.find("Halaman " + std::to_string(page)), std::string::npos);
    }
}

// The find bar as a teacher uses it: Ctrl+F, the text, Enter for the next line that holds it (the
// preview stays open), F3 and Shift+F3, Escape to close the bar but not the preview.
TEST(PreviewDialog, FindsWithTheKeyboardAndStaysOpen) {
    TGlobal global(AnalyzerKind::PilihanGanda);
    TFMemoCetak preview;
    preview.MCetak = {"RELIABILITAS TES", "Rata2=  3.50", "DAYA PEMBEDA", "Rata2=  4.00"};
    PreviewDialog dialog(preview, global);
    dialog.show();
    // Shortcuts reach the active window only.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keySequence(&dialog, QKeySequence::Find);
    ASSERT_TRUE(dialog.FindField()->isVisible());
    ASSERT_TRUE(dialog.FindField()->hasFocus());
    QTest::keyClicks(dialog.FindField(), "rata2");
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::size_t Line;
    } steps[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 1},
        {"F3", Qt::Key_F3, Qt::NoModifier, 3},
        {"F3 round the end", Qt::Key_F3, Qt::NoModifier, 1},
        {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        QTest::keyClick(dialog.FindField(), step.Key, step.Modifiers);
        EXPECT_EQ(dialog.Text()->CurrentLine(), step.Line);
        EXPECT_TRUE(dialog.isVisible());
    }
    QTest::keyClick(dialog.FindField(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.FindField()->isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(PreviewDialog, AnExistingFileIsAddedToOverwrittenOrLeftAsChosen) {
    struct Case {
        std::string Name;
        std::optional<TFMemoCetak::SaveMode> Answer;
        std::string Expected;
    };
    const std::string report = "RELIABILITAS TES\n";
    const std::vector<Case> cases = {
        {"Tambahkan", TFMemoCetak::SaveMode::Tambahkan, "lama\n" + report},
        {"Timpa", TFMemoCetak::SaveMode::Timpa, report},
        {"Batal", std::nullopt, "lama\n"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        TGlobal global(AnalyzerKind::PilihanGanda);
        TFMemoCetak preview;
        preview.MCetak = {"RELIABILITAS TES"};
        PreviewDialog dialog(preview, global);
        const QString existing = QString::fromStdString(folder.File("laporan.txt"));
        const QString fresh = QString::fromStdString(folder.File("baru.txt"));
        test::WriteFile(folder.File("laporan.txt"), "lama\n");
        std::vector<QString> asked;
        dialog.AskExistingFile = [&](const QString& path) {
            asked.push_back(path);
            return c.Answer;
        };
        dialog.ChooseTextFile = [&](const QString&) -> std::optional<QString> { return existing; };
        dialog.SaveToFile();
        EXPECT_EQ(test::ReadFile(folder.File("laporan.txt")), c.Expected) << c.Name;
        // A new file is written without a question.
        dialog.ChooseTextFile = [&](const QString&) -> std::optional<QString> { return fresh; };
        dialog.SaveToFile();
        EXPECT_EQ(asked, std::vector<QString>{existing}) << c.Name;
        EXPECT_EQ(test::ReadFile(folder.File("baru.txt")), report) << c.Name;
    }
}

TEST(PreviewDialog, CtrlPPrints) {
    TGlobal global(AnalyzerKind::PilihanGanda);
    TFMemoCetak preview;
    preview.MCetak = {"RELIABILITAS TES"};
    PreviewDialog dialog(preview, global);
    int asked = 0;
    dialog.SetUpPrinter = [&](QPrinter&) {
        ++asked;
        return false;
    };
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.Text(), Qt::Key_P, Qt::ControlModifier);
    // A button's shortcut presses it visibly, which takes a moment.
    for (int waited = 0; asked == 0 && waited < 2000; waited += 20) {
        QTest::qWait(20);
    }
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace taviro::gui
