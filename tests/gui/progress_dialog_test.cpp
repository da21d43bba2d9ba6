#include "gui/progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace taviro::gui {
namespace {

using namespace std::chrono_literals;

// A quick operation shows nothing: no dialog flashes for what ends within the delay.
TEST(ProgressDialog, StaysHiddenWhileTheOperationIsQuick) {
    QWidget parent;
    ProgressDialog progress("Membuka dokumen", &parent, 10s);
    progress.Stage("Membaca dokumen", 3);
    for (int step = 0; step <= 3; ++step) {
        progress.Step(step);
    }
    EXPECT_EQ(progress.Dialog(), nullptr);
}

// Past the delay the dialog shows the operation, the stage and "Batal"; a click on "Batal" makes
// the next step stop the operation, and a stage that cannot be cancelled disables it.
TEST(ProgressDialog, ShowsTheStageAndStopsTheOperationAfterBatal) {
    QWidget parent;
    ProgressDialog progress("Olah Semua Otomatis", &parent, 0ms);
    progress.Stage("Menyusun laporan", 10);
    progress.Step(4);
    QProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Olah Semua Otomatis");
    EXPECT_EQ(dialog->labelText(), "Menyusun laporan");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->value() * 10, dialog->maximum() * 4);
    QPushButton* batal = progress.CancelButton();
    ASSERT_NE(batal, nullptr);
    EXPECT_EQ(batal->text(), "Batal");
    EXPECT_TRUE(batal->isEnabled());

    progress.Step(5);
    QTest::mouseClick(batal, Qt::LeftButton);
    EXPECT_THROW(progress.Step(6), OperationCancelled);
}

TEST(ProgressDialog, AStageWithoutStepsCannotBeCancelled) {
    QWidget parent;
    ProgressDialog progress("Membuka dokumen", &parent, 0ms);
    progress.Stage("Menyiapkan tampilan", 0);
    ASSERT_NE(progress.Dialog(), nullptr);
    EXPECT_FALSE(progress.CancelButton()->isEnabled());
    // A busy bar.
    EXPECT_EQ(progress.Dialog()->maximum(), 0);
    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    progress.Stage("Menyusun laporan", 2);
    EXPECT_NO_THROW(progress.Step(1));
    EXPECT_TRUE(progress.CancelButton()->isEnabled());
}

// The dialog goes with the operation.
TEST(ProgressDialog, EndsWithTheOperation) {
    QWidget parent;
    QPointer<QProgressDialog> dialog;
    {
        ProgressDialog progress("Penyekoran Data", &parent, 0ms);
        progress.Stage("Menyekor data", 1);
        dialog = progress.Dialog();
        ASSERT_NE(dialog, nullptr);
    }
    EXPECT_EQ(dialog, nullptr);
}

} // namespace
} // namespace taviro::gui
