#include "core/document/process_identity.h"
#include "core/document/recovery_store.h"
#include "core/session.h"
#include "gui/analyzer_app.h"
#include "gui/main_window.h"
#include "gui/recovery_dialog.h"
#include "support/test_files.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace taviro::gui {
namespace {

namespace fs = std::filesystem;
using RecoveryAnswer = UserInterface::RecoveryAnswer;

TFPemulihan ExampleCopy() {
    RecoveryCopy copy;
    copy.DocumentPath = "/data/ujian.tav";
    copy.Time = 1700000000;
    return TFPemulihan(copy);
}

TEST(RecoveryDialog, ShowsTheDocumentAndAnswersWithItsButtons) {
    const TFPemulihan logic = ExampleCopy();
    struct Case {
        const char* Name;
        std::function<void(RecoveryDialog&)> Act;
        RecoveryAnswer Expected;
    };
    const Case cases[] = {
        {"Pulihkan", [](RecoveryDialog& d) { d.PulihkanButton()->click(); },
         RecoveryAnswer::Pulihkan},
        {"Buang", [](RecoveryDialog& d) { d.BuangButton()->click(); }, RecoveryAnswer::Buang},
        // Closing without an answer keeps the work.
        {"close box", [](RecoveryDialog& d) { d.reject(); }, RecoveryAnswer::Pulihkan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecoveryDialog dialog(logic);
        EXPECT_EQ(dialog.windowTitle(), "Pemulihan Dokumen");
        EXPECT_EQ(dialog.PulihkanButton()->text(), "Pulihkan");
        EXPECT_EQ(dialog.BuangButton()->text(), "Buang");
        EXPECT_EQ(dialog.findChild<QLabel*>("LPesan")->text().toStdString(), logic.Message());
        QTimer::singleShot(0, &dialog, [&] { c.Act(dialog); });
        EXPECT_EQ(dialog.Ask(), c.Expected);
    }
}

TEST(AnalyzerAppRecovery, TicksEveryTwoMinutesAndShowsARestoredDocument) {
    test::TempFolder folder;
    const std::string document = folder.File("ujian.tav");
    fs::copy_file(test::FixturesDir() / "documents" / "example-pilihan-ganda" / "input.tav",
                  document);
    const std::string state = (folder.Path() / "state").string();
    const Environment environment = [&](std::string_view name) -> std::optional<std::string> {
        if (name == "XDG_STATE_HOME") {
            return state;
        }
        return std::nullopt;
    };
    {
        // A copy of a program that has ended.
        const pid_t child = fork();
        if (child == 0) {
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        Session crashed(AnalyzerKind::PilihanGanda);
        crashed.OpenDocument(document);
        crashed.DataMentah().GetJawaban(0).Nama = "Pulih";
        RecoveryStore(RecoveryFolder(environment), {ProcessIdentity::Current().Host, child})
            .Write(crashed, "lama");
    }

    AnalyzerApp app(AnalyzerKind::PilihanGanda, {}, environment);
    EXPECT_TRUE(app.AutosaveTimer().isActive());
    EXPECT_EQ(std::chrono::milliseconds(app.AutosaveTimer().interval()), std::chrono::minutes(2));
    Connection answer = app.Ui().RecoveryDialog.Connect(
        [](const TFPemulihan&) { return RecoveryAnswer::Pulihkan; });
    app.OfferRecovery();
    EXPECT_EQ(app.Main().FileName()->text().toStdString(), document);
    EXPECT_EQ(app.Editor().SG.Cell(3, 2), "Pulih");
    EXPECT_TRUE(app.Session().DataMentah().IsChanged);
    EXPECT_TRUE(app.Safety().HoldsLock());
}

} // namespace
} // namespace taviro::gui
