// The open document's work is kept safe: recovery copies while it has unsaved changes, the
// recovery question at the next start, and the lock against a second program writing it.
#include "core/document/recovery_store.h"
#include "core/session.h"
#include "support/fake_user_interface.h"
#include "support/processes.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/document_safety.h"
#include "views/edit_data_mentah.h"
#include "views/memo_cetak.h"
#include "views/pemulihan.h"
#include "views/utama.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;
using RecoveryAnswer = UserInterface::RecoveryAnswer;
using SaveAnswer = UserInterface::SaveAnswer;

// The editor's name column.
constexpr int NameCol = 2;

using test::EndedPid;

// One analyzer program over a copy of the example document, with its recovery folder in a
// temporary folder; the pid tells which program it plays.
class Program {
public:
    Program(const test::TempFolder& folder, long pid)
        : windows(session, ui), utama(session, ui, windows), editor(session, ui, preview),
          safety(session, ui, (folder.Path() / "pemulihan").string(),
                 {ProcessIdentity::Current().Host, pid}) {
        hooks.push_back(utama.OnLoadGridFromData.Connect(
            [this](Progress& progress) { editor.LoadGridFromData(progress); }));
        hooks.push_back(utama.OnSetUpGrid.Connect([this] { editor.SetUpGrid(); }));
        for (DocumentEvents* events : {&utama.Events, &editor.Events}) {
            for (Connection& connection : safety.Watch(*events)) {
                hooks.push_back(std::move(connection));
            }
        }
        safety.FillRawData = [this](TDataMentah& data) { editor.FillDataFromGrid(data); };
    }

    // Types into the first subject's name: one edit a character.
    void Type(int characters) {
        editor.SetCurrentCell({NameCol, TFEditDatamEntah::FirstSubjectRow});
        editor.TypeText(std::string(static_cast<std::size_t>(characters), 'x'));
    }

    test::FakeUserInterface ui;
    Session session{AnalyzerKind::PilihanGanda};
    AnalyzerWindows windows;
    TFUtama utama;
    TFMemoCetak preview;
    TFEditDatamEntah editor;
    DocumentSafety safety;
    std::vector<Connection> hooks;
};

class DocumentSafetyTest : public ::testing::Test {
protected:
    DocumentSafetyTest() {
        fs::copy_file(test::FixturesDir() / "documents" / "example-pilihan-ganda" / "input.tav",
                      path);
    }

    std::vector<RecoveryCopy> Copies() const {
        return RecoveryStore((folder.Path() / "pemulihan").string())
            .List(AnalyzerKind::PilihanGanda);
    }

    test::TempFolder folder;
    std::string path = folder.File("ujian.tav");
    std::string other = folder.File("lain.tav");
};

TEST_F(DocumentSafetyTest, ACopyAfterEveryTwoHundredEditsWithTheTypedContent) {
    Program p(folder, EndedPid());
    p.utama.OpenDocument(path);
    const std::string saved = test::ReadFile(path);

    p.Type(DocumentSafety::EditsPerCopy - 1);
    EXPECT_EQ(p.safety.EditsSinceCopy(), DocumentSafety::EditsPerCopy - 1);
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(p.safety.HasCopy());
    p.Type(1);
    ASSERT_EQ(Copies().size(), 1U);
    EXPECT_EQ(p.safety.EditsSinceCopy(), 0);

    // The copy holds the editor's grid, while the open document, its name, its changed mark and
    // its file stay as they were.
    EXPECT_TRUE(p.session.DataMentah().IsChanged);
    EXPECT_EQ(p.session.Global().FileName, path);
    EXPECT_EQ(test::ReadFile(path), saved);
    Session restored(AnalyzerKind::PilihanGanda);
    RecoveryStore(fs::path(Copies()[0].CopyPath).parent_path().string())
        .Restore(restored, Copies()[0]);
    TDataMentah typed = p.session.DataMentah();
    p.editor.FillDataFromGrid(typed);
    EXPECT_EQ(restored.DataMentah().GetJawaban(0).Nama, typed.GetJawaban(0).Nama);
    EXPECT_NE(p.session.DataMentah().GetJawaban(0).Nama, typed.GetJawaban(0).Nama);
}

TEST_F(DocumentSafetyTest, TheTimerWritesOnlyWhileTheDocumentIsChanged) {
    Program p(folder, EndedPid());
    p.utama.OpenDocument(path);
    p.safety.Tick();
    EXPECT_TRUE(Copies().empty());
    p.Type(3);
    p.safety.Tick();
    EXPECT_EQ(Copies().size(), 1U);
    p.safety.Tick();
    EXPECT_EQ(Copies().size(), 1U);
}

TEST_F(DocumentSafetyTest, TheCopyGoesWhenTheChangesAreSavedOrThrownAway) {
    struct Case {
        const char* Name;
        std::function<void(Program&)> Act;
    };
    const Case cases[] = {
        {"Simpan in the menu", [](Program& p) { p.utama.LinkClick(MenuLink::LSimpan); }},
        {"Simpan in the editor", [](Program& p) { p.editor.SBSimpanClick(); }},
        {"Yes to the save question, then another document",
         [&](Program& p) {
             p.ui.SaveAnswers = {SaveAnswer::Yes};
             p.ui.FilesToOpen = {path};
             p.utama.LinkClick(MenuLink::LBacaFile);
         }},
        {"No to the save question on closing",
         [](Program& p) {
             p.ui.SaveAnswers = {SaveAnswer::No};
             EXPECT_TRUE(p.utama.FormCloseQuery());
         }},
        {"No to the save question in the editor",
         [](Program& p) {
             p.ui.SaveAnswers = {SaveAnswer::No};
             p.editor.SBBuatFileClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Program p(folder, EndedPid());
        p.utama.OpenDocument(path);
        p.Type(5);
        p.safety.Tick();
        ASSERT_EQ(Copies().size(), 1U);
        c.Act(p);
        EXPECT_TRUE(Copies().empty());
        EXPECT_FALSE(p.safety.HasCopy());
    }
}

TEST_F(DocumentSafetyTest, TheNextStartOffersTheCopiesOfEndedPrograms) {
    {
        Program crashed(folder, EndedPid());
        crashed.utama.OpenDocument(path);
        crashed.Type(7);
        crashed.safety.Tick();
        // Ended without saving: nothing removes the copy.
    }
    ASSERT_EQ(Copies().size(), 1U);

    {
        // Buang removes it.
        Program next(folder, EndedPid());
        next.ui.RecoveryAnswers = {RecoveryAnswer::Buang};
        EXPECT_FALSE(next.safety.OfferRecovery());
        EXPECT_EQ(next.ui.RecoveryDocuments, std::vector<std::string>{path});
        EXPECT_TRUE(Copies().empty());
    }

    Program crashed(folder, EndedPid());
    crashed.utama.OpenDocument(path);
    crashed.Type(7);
    crashed.safety.Tick();
    TDataMentah typed = crashed.session.DataMentah();
    crashed.editor.FillDataFromGrid(typed);

    // Pulihkan restores it as the open document, under its name, marked changed, the grid
    // showing it; the copy is the new program's from then on.
    Program next(folder, EndedPid());
    next.ui.RecoveryAnswers = {RecoveryAnswer::Pulihkan};
    ASSERT_TRUE(next.safety.OfferRecovery([&] { next.utama.DocumentRecovered(); }));
    EXPECT_EQ(next.session.Global().FileName, path);
    EXPECT_TRUE(next.session.DataMentah().IsChanged);
    EXPECT_EQ(next.session.DataMentah().GetJawaban(0).Nama, typed.GetJawaban(0).Nama);
    EXPECT_EQ(next.editor.SG.Cell(TFEditDatamEntah::FirstSubjectRow, NameCol),
              typed.GetJawaban(0).Nama);
    ASSERT_EQ(Copies().size(), 1U);
    EXPECT_EQ(Copies()[0].Id, next.safety.CopyId());
    EXPECT_TRUE(next.ui.Messages.empty());
    // Saving it is the teacher's decision; then the copy goes.
    next.utama.LinkClick(MenuLink::LSimpan);
    EXPECT_TRUE(Copies().empty());
    Session reopened(AnalyzerKind::PilihanGanda);
    reopened.OpenDocument(path);
    EXPECT_EQ(reopened.DataMentah().GetJawaban(0).Nama, typed.GetJawaban(0).Nama);
}

TEST_F(DocumentSafetyTest, TheCopiesOfARunningProgramAreNotOffered) {
    Program running(folder, static_cast<long>(getppid()));
    running.utama.OpenDocument(path);
    running.Type(3);
    running.safety.Tick();
    Program next(folder, EndedPid());
    EXPECT_FALSE(next.safety.OfferRecovery());
    EXPECT_TRUE(next.ui.RecoveryDocuments.empty());
    EXPECT_EQ(Copies().size(), 1U);
}

TEST_F(DocumentSafetyTest, ADocumentOpenElsewhereOpensReadOnlyOrNotAtAll) {
    fs::copy_file(path, other);
    Program first(folder, static_cast<long>(getppid()));
    first.utama.OpenDocument(path);
    EXPECT_TRUE(first.safety.HoldsLock());
    EXPECT_TRUE(fs::exists(DocumentLock::LockPath(path)));

    // "Tidak": the document is not opened.
    Program second(folder, static_cast<long>(getpid()));
    second.utama.OpenDocument(other);
    second.ui.YesNoAnswers = {false};
    second.utama.OpenDocument(path);
    ASSERT_EQ(second.ui.Questions.size(), 1U);
    EXPECT_NE(second.ui.Questions[0].find("ujian.tav"), std::string::npos);
    EXPECT_NE(second.ui.Questions[0].find("hanya untuk dibaca"), std::string::npos);
    EXPECT_EQ(second.session.Global().FileName, other);
    EXPECT_FALSE(second.safety.IsReadOnly());

    // "Ya": read-only; "Simpan" refuses and points to "Simpan dg Nama Lain", which works.
    second.ui.YesNoAnswers = {true};
    second.utama.OpenDocument(path);
    EXPECT_EQ(second.session.Global().FileName, path);
    EXPECT_TRUE(second.safety.IsReadOnly());
    // Opening it released the lock of the document before.
    EXPECT_FALSE(fs::exists(DocumentLock::LockPath(other)));
    const std::string before = test::ReadFile(path);
    second.Type(2);
    second.utama.LinkClick(MenuLink::LSimpan);
    second.editor.SBSimpanClick();
    ASSERT_EQ(second.ui.Errors.size(), 2U);
    EXPECT_EQ(second.ui.Errors[0], DocumentSafety::ReadOnlyMessage);
    EXPECT_NE(second.ui.Errors[0].find("Simpan dg Nama Lain"), std::string::npos);
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_TRUE(second.session.DataMentah().IsChanged);

    const std::string copy = folder.File("salinan.tav");
    second.ui.FilesToSave = {copy};
    second.utama.LinkClick(MenuLink::LSaveAs);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(second.safety.IsReadOnly());
    EXPECT_EQ(DocumentLock::ReadHolder(copy)->Process.Pid, static_cast<long>(getpid()));
    // The first program's lock stayed.
    EXPECT_EQ(DocumentLock::ReadHolder(path)->Process.Pid, static_cast<long>(getppid()));
}

TEST_F(DocumentSafetyTest, AStaleLockIsTakenOverWithoutAQuestion) {
    {
        DocumentLock ended({ProcessIdentity::Current().Host, EndedPid()});
        ASSERT_EQ(ended.Acquire(path), DocumentLock::Result::Taken);
        // Ended by kill -9: the lock file stays behind.
        fs::copy_file(DocumentLock::LockPath(path), folder.File("kunci-sisa"));
    }
    fs::copy_file(folder.File("kunci-sisa"), DocumentLock::LockPath(path));
    Program p(folder, static_cast<long>(getpid()));
    p.utama.OpenDocument(path);
    EXPECT_TRUE(p.ui.Questions.empty());
    EXPECT_FALSE(p.safety.IsReadOnly());
    EXPECT_EQ(DocumentLock::ReadHolder(path)->Process.Pid, static_cast<long>(getpid()));
}

TEST(PemulihanTest, TheDialogNamesTheDocumentAndTheTime) {
    RecoveryCopy copy;
    copy.DocumentPath = "/rumah/guru/ujian akhir.tav";
    copy.Time = 1700000000;
    const TFPemulihan dialog(copy);
    EXPECT_EQ(dialog.DocumentName(), "ujian akhir.tav");
    EXPECT_EQ(dialog.TimeText(), LocalTimeText(1700000000));
    EXPECT_EQ(dialog.TimeText().size(), std::string("dd/mm/yyyy hh:mm").size());
    EXPECT_NE(dialog.Message().find("ujian akhir.tav"), std::string::npos);
    EXPECT_NE(dialog.Message().find(dialog.TimeText()), std::string::npos);
}

} // namespace
} // namespace taviro
