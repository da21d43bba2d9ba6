#include "gui/qt_user_interface.h"

#include "core/global.h"
#include "views/memo_cetak.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace taviro::gui {
namespace {

TEST(QtUserInterface, AnAddressNoProgramOpensIsShownWithSalin) {
    struct Case {
        QString Address;
        QString Copied;
    };
    for (const Case& c : {Case{"https://taviro.example", "https://taviro.example"},
                          Case{"mailto:saran@taviro.example", "saran@taviro.example"}}) {
        const std::unique_ptr<QMessageBox> box(
            QtUserInterface::UnopenedAddressBox(c.Address, nullptr));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_TRUE(box->text().contains(c.Copied)) << box->text().toStdString();
        auto* salin = box->findChild<QPushButton*>("Salin");
        ASSERT_NE(salin, nullptr);
        EXPECT_EQ(salin->text(), "Salin");
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(salin, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Copied);
        // The message stays, so that the address can still be read.
        EXPECT_TRUE(box->isVisible());
    }
}

TEST(QtUserInterface, OpenUrlShowsTheMessageOnlyWhenNothingOpenedTheAddress) {
    TGlobal global(AnalyzerKind::PilihanGanda);
    TFMemoCetak preview;
    QtUserInterface ui(AnalyzerKind::PilihanGanda, global, preview);
    for (const bool opened : {true, false}) {
        std::vector<QString> asked;
        ui.OpenAddress = [&](const QString& address) {
            asked.push_back(address);
            return opened;
        };
        // One look for a message a moment later; shared, so that a look after the case ended
        // writes nowhere it must not.
        auto shown = std::make_shared<QStringList>();
        QTimer::singleShot(200, [shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown->push_back(box->text());
                box->close();
            }
        });
        ui.OpenUrl("https://taviro.example");
        QTest::qWait(300);
        EXPECT_EQ(asked, std::vector<QString>{"https://taviro.example"});
        EXPECT_EQ(shown->size(), opened ? 0 : 1);
        if (!opened && !shown->isEmpty()) {
            EXPECT_TRUE(shown->front().contains("https://taviro.example"));
        }
    }
}

} // namespace
} // namespace taviro::gui
