// The further analysis window with the real bands dialog, played through its widgets, and the
// bands remembered in the user's settings between runs.
#include "core/analysis/data_analisis_lanjut.h"
#include "gui/batas_keputusan_dialog.h"
#include "gui/batas_keputusan_settings.h"

#include "result_windows_fixture.h"
#include "user_actions.h"

#include <QLineEdit>
#include <QSettings>

namespace taviro::test {
namespace {

using gui::BatasKeputusanDialog;

// The settings go to a folder of the test, never to the user's.
class AnalisisLanjutWindowTest : public ::testing::Test {
protected:
    TempFolder settings;
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(settings.Path().string()));
    }
    void TearDown() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString());
    }
};

std::vector<std::string> Column(ResultWindow& window, std::size_t column) {
    std::vector<std::string> cells;
    const Rows rows = ShownRows(window.Grid());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        cells.push_back(rows[r][column]);
    }
    return cells;
}

std::string Label(ResultWindow& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    return label != nullptr ? label->text().toStdString() : "(tidak ada)";
}

TEST_F(AnalisisLanjutWindowTest, ShowsTheItemsAndChangesTheBandsThroughTheDialog) {
    WindowsUnderTest under(AnalyzerKind::PilihanGanda, KelasTav);
    // Scored as "Penyekoran Data" leaves it.
    under.session.DataSkor().ScoreAll(under.session.DataMentah(), under.session.AnalButirSoal());
    under.fake.OnBatasKeputusanDialog = [&](TFBatasKeputusan& dialog) {
        return under.ui.ShowBatasKeputusanDialog(dialog);
    };
    under.Show(Window::AnalisisLanjut, [&](ResultWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Analisis Lanjut");
        EXPECT_EQ(Label(window, "LJumSubyek"), "6");
        EXPECT_EQ(Label(window, "LBatasDiterima"), "40");
        const Rows rows = ShownRows(window.Grid());
        ASSERT_EQ(rows.size(), 5U);
        EXPECT_EQ(rows[0][9], "Keputusan");
        EXPECT_EQ(rows[0].back(), "r *");
        QPushButton* ubah = window.findChild<QPushButton*>("SBUbahBatas");
        ASSERT_NE(ubah, nullptr);
        EXPECT_EQ(ubah->text(), "Ubah Batas Keputusan");
        // A wrong band keeps the dialog open; a usable pair closes it.
        PlayModal<BatasKeputusanDialog>(
            [&](BatasKeputusanDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "Batas keputusan butir");
                EXPECT_EQ(dialog.BatasDiterima()->text(), "40");
                EXPECT_EQ(dialog.BatasDitolak()->text(), "20");
                Type(dialog.BatasDiterima(), "10");
                Type(dialog.BatasDitolak(), "30");
                QTest::mouseClick(dialog.Ok(), Qt::LeftButton);
                EXPECT_TRUE(dialog.isVisible());
                Type(dialog.BatasDiterima(), "100");
                Type(dialog.BatasDitolak(), "100");
                QTest::mouseClick(dialog.Ok(), Qt::LeftButton);
            },
            [&] { QTest::mouseClick(ubah, Qt::LeftButton); });
        EXPECT_EQ(Label(window, "LBatasDiterima"), "100");
        EXPECT_EQ(Label(window, "LBatasDitolak"), "100");
        // Only an item whose D reaches 100 is accepted now.
        for (const std::string& verdict : Column(window, 9)) {
            EXPECT_NE(verdict, "Direvisi");
        }
    });
    EXPECT_EQ(
        under.fake.Messages,
        std::vector<std::string>{"Batas ditolak tidak boleh lebih besar daripada batas diterima"});
    // Remembered for the next run.
    Session next(AnalyzerKind::Uraian);
    gui::LoadBatasKeputusan(*next.Find<TDataAnalisisLanjut>());
    EXPECT_EQ(next.Find<TDataAnalisisLanjut>()->BatasDiterima, 100);
    EXPECT_EQ(next.Find<TDataAnalisisLanjut>()->BatasDitolak, 100);
}

TEST_F(AnalisisLanjutWindowTest, BatalKeepsTheBandsAndRemembersNothing) {
    WindowsUnderTest under(AnalyzerKind::Uraian, KelasTur);
    // Scored as "Penyekoran Data" leaves it.
    under.session.DataSkor().ScoreAll(under.session.DataMentah(), under.session.AnalButirSoal());
    under.fake.OnBatasKeputusanDialog = [&](TFBatasKeputusan& dialog) {
        return under.ui.ShowBatasKeputusanDialog(dialog);
    };
    under.Show(Window::AnalisisLanjut, [&](ResultWindow& window) {
        const Rows rows = ShownRows(window.Grid());
        ASSERT_EQ(rows.size(), 4U);
        EXPECT_EQ(rows[0].back(), "Keputusan");
        PlayModal<BatasKeputusanDialog>(
            [&](BatasKeputusanDialog& dialog) {
                Type(dialog.BatasDiterima(), "70");
                QTest::mouseClick(dialog.Batal(), Qt::LeftButton);
            },
            [&] {
                QTest::mouseClick(window.findChild<QPushButton*>("SBUbahBatas"), Qt::LeftButton);
            });
        EXPECT_EQ(Label(window, "LBatasDiterima"), "40");
    });
    Session next(AnalyzerKind::PilihanGanda);
    TDataAnalisisLanjut& lanjut = *next.Find<TDataAnalisisLanjut>();
    gui::LoadBatasKeputusan(lanjut);
    EXPECT_EQ(lanjut.BatasDiterima, 40);
    EXPECT_EQ(lanjut.BatasDitolak, 20);
}

// A settings file edited by hand with impossible bands gives the defaults.
TEST_F(AnalisisLanjutWindowTest, ImpossibleRememberedBandsAreIgnored) {
    for (const auto& [diterima, ditolak] :
         std::vector<std::pair<QString, QString>>{{"20", "40"}, {"abc", "10"}, {"150", "0"}}) {
        {
            QSettings stored(QSettings::IniFormat, QSettings::UserScope, "taviro", "taviro");
            stored.setValue("analisisLanjut/batasDiterima", diterima);
            stored.setValue("analisisLanjut/batasDitolak", ditolak);
        }
        Session next(AnalyzerKind::PilihanGanda);
        TDataAnalisisLanjut& lanjut = *next.Find<TDataAnalisisLanjut>();
        gui::LoadBatasKeputusan(lanjut);
        EXPECT_EQ(lanjut.BatasDiterima, 40) << diterima.toStdString();
        EXPECT_EQ(lanjut.BatasDitolak, 20) << ditolak.toStdString();
    }
}

} // namespace
} // namespace taviro::test
