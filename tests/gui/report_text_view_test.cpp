#include "gui/report_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taviro::gui {
namespace {

MemoLines NumberedLines(int count) {
    MemoLines lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("Baris " + std::to_string(i) + (i % 1000 == 0 ? " RIBUAN" : ""));
    }
    return lines;
}

class ReportTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines = NumberedLines(100000);
        view.SetLines(&lines);
        view.resize(600, 400);
        view.show();
        view.setFocus();
    }
    MemoLines lines;
    ReportTextView view;
};

// The keys move the cursor line; the view follows it, a hundred thousand lines or not.
TEST_F(ReportTextViewTest, KeysMoveTheCursorAndTheViewFollows) {
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::size_t Expected;
    } cases[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 99999},
        {"Up", Qt::Key_Up, Qt::NoModifier, 99998},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"Up at the top", Qt::Key_Up, Qt::NoModifier, 0},
        {"Down", Qt::Key_Down, Qt::NoModifier, 1},
    };
    const auto visible =
        static_cast<std::size_t>(view.viewport()->height() / view.fontMetrics().lineSpacing());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTest::keyClick(&view, c.Key, c.Modifiers);
        EXPECT_EQ(view.CurrentLine(), c.Expected);
        EXPECT_LE(view.TopLine(), view.CurrentLine());
        EXPECT_GT(view.TopLine() + visible, view.CurrentLine());
    }
    // A page moves by a screenful, less one line of overlap.
    const std::size_t before = view.CurrentLine();
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_GT(view.CurrentLine(), before + 5);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
}

TEST_F(ReportTextViewTest, FindsForwardAndBackwardRoundTheEndIgnoringCase) {
    EXPECT_EQ(view.Find("ribuan"), std::optional<std::size_t>(999));
    EXPECT_EQ(view.Find("RIBUAN"), std::optional<std::size_t>(1999));
    EXPECT_EQ(view.Find("ribuan", true), std::optional<std::size_t>(999));
    // Backwards from the first match goes round to the last.
    EXPECT_EQ(view.Find("ribuan", true), std::optional<std::size_t>(99999));
    EXPECT_EQ(view.Find("Baris 99999 RIBUAN"), std::nullopt);
    // Not found: the cursor stays.
    EXPECT_EQ(view.CurrentLine(), 99999u);
    EXPECT_EQ(view.Find("Baris 5"), std::optional<std::size_t>(4));
    EXPECT_LE(view.TopLine(), 4u);
}

TEST_F(ReportTextViewTest, CopiesTheSelectedLines) {
    view.SetCurrentLine(10);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedLines(), std::make_pair(std::size_t{10}, std::size_t{12}));
    QTest::keySequence(&view, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Baris 11\nBaris 12\nBaris 13\n");
}

TEST(ReportTextView, ReadsAsThePlainTextOfItsLines) {
    const struct {
        const char* Name;
        MemoLines Lines;
        QString Expected;
    } cases[] = {
        {"none", {}, ""},
        {"empty lines kept", {"A", "", "B"}, "A\n\nB\n"},
        {"UTF-8", {"Nama\xC3\xA9"}, QString::fromUtf16(u"Namaé\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ReportTextView view;
        view.SetLines(&c.Lines);
        EXPECT_EQ(view.toPlainText(), c.Expected);
        EXPECT_EQ(view.LineCount(), c.Lines.size());
        EXPECT_TRUE(view.isReadOnly());
    }
}

} // namespace
} // namespace taviro::gui
