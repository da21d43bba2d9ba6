/*
 * Tests RecoveryFolder and RecoveryStore: where recovery copies live, writing a copy of a session
 * without touching the open document, restoring it, listing by analyzer kind, removing copies,
 * finding orphans and clearing leftovers. The fixture's store carries this host and EndedPid(), so
 * its copies behave as those of a program that is gone. Further stores on the same folder use the
 * running parent's pid or another host name, showing which copies count as orphans or leftovers. A
 * written copy shows in the folder as a ".tav" file beside a ".pemulihan" description, and List
 * skips copies whose description is missing or unreadable.
 */
#include "core/document/recovery_store.h"
#include "core/session.h"
#include "core/taviro_error.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;

const std::string ExampleDocument =
    (test::FixturesDir() / "documents/example-pilihan-ganda/input.tav").string();

using test::EndedPid;

// The map is copied into the lambda so the Environment outlives the argument. A missing name gives
// nullopt, a present one its value even when empty.
Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        if (found == variables.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

TEST(RecoveryFolderTest, FollowsTheStateFolderOfTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> Variables;
        std::string Folder;
    };
    // XDG_STATE_HOME is used only when it is set and absolute; an empty or relative value falls
    // back to HOME/.local/state, and with neither variable the folder is an empty string.
    const Case cases[] = {
        {{{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, "/s/taviro/pemulihan"},
        {{{"HOME", "/h"}}, "/h/.local/state/taviro/pemulihan"},
        {{{"XDG_STATE_HOME", ""}, {"HOME", "/h"}}, "/h/.local/state/taviro/pemulihan"},
        {{{"XDG_STATE_HOME", "relatif"}, {"HOME", "/h"}}, "/h/.local/state/taviro/pemulihan"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecoveryFolder(FakeEnvironment(c.Variables)), c.Folder);
    }
}

class RecoveryStoreTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    std::string folder = (temp.Path() / "pemulihan").string();
    ProcessIdentity ended{ProcessIdentity::Current().Host, EndedPid()};
    // Declared after folder and ended, so both are initialised before the store is built from
    // them.
    RecoveryStore store{folder, ended};
    Session session{AnalyzerKind::PilihanGanda};

    void SetUp() override { session.OpenDocument(ExampleDocument); }
};

TEST_F(RecoveryStoreTest, RoundTripRestoresTheContentUnderTheOriginalNameMarkedChanged) {
    // IsChanged is cleared after the edit so the test can see that Write neither sets nor clears
    // it.
    session.DataMentah().GetJawaban(0).Jwb = "EDCBA";
    session.DataMentah().IsChanged = false;
    const std::string before = test::ReadFile(ExampleDocument);

    const RecoveryCopy written = store.Write(session, "satu");

    // Writing touched nothing of the open document, and never the document's file.
    EXPECT_FALSE(session.DataMentah().IsChanged);
    EXPECT_EQ(session.Global().FileName, ExampleDocument);
    EXPECT_EQ(session.dmSave().Engine.FileName, ExampleDocument);
    EXPECT_EQ(test::ReadFile(ExampleDocument), before);
    EXPECT_EQ(written.DocumentPath, ExampleDocument);

    Session restored(AnalyzerKind::PilihanGanda);
    // The restoring session starts as a different new document, so the values checked below can
    // only come from the copy.
    restored.NewDocument(1, 1, 2);
    store.Restore(restored, store.List(AnalyzerKind::PilihanGanda).at(0));
    EXPECT_EQ(restored.DataMentah().GetJawaban(0).Jwb, "EDCBA");
    EXPECT_EQ(restored.DataMentah().Kunci, session.DataMentah().Kunci);
    EXPECT_EQ(restored.DataMentah().JawabanCount(), session.DataMentah().JawabanCount());
    // The restored content is not in any saved file yet, so it is marked changed, though it
    // carries the original file name.
    EXPECT_TRUE(restored.DataMentah().IsChanged);
    EXPECT_EQ(restored.Global().FileName, ExampleDocument);
    EXPECT_EQ(restored.dmSave().Engine.FileName, ExampleDocument);
}

TEST_F(RecoveryStoreTest, WritesTheGivenRawDataInsteadOfTheOpenOne) {
    TDataMentah edited = session.DataMentah();
    edited.Kunci = "AAAAA";
    const std::string openKey = session.DataMentah().Kunci;
    // Passing &edited writes that raw data, leaving the session's own Kunci as it was.
    store.Write(session, "satu", &edited);
    EXPECT_EQ(session.DataMentah().Kunci, openKey);

    Session restored(AnalyzerKind::PilihanGanda);
    store.Restore(restored, store.List(AnalyzerKind::PilihanGanda).at(0));
    EXPECT_EQ(restored.DataMentah().Kunci, "AAAAA");
}

TEST_F(RecoveryStoreTest, ListsPerKindNewestFirstAndRemoves) {
    Session essay(AnalyzerKind::Uraian);
    essay.NewDocument(2, 2, 0);
    // The two PilihanGanda copies and the Uraian one share a folder; List must split them by kind.
    store.Write(session, "pg-lama");
    store.Write(essay, "uraian");
    const RecoveryCopy newer = store.Write(session, "pg-baru");

    auto ids = [&](AnalyzerKind kind) {
        std::vector<std::string> result;
        for (const RecoveryCopy& copy : store.List(kind)) {
            result.push_back(copy.Id);
            EXPECT_EQ(copy.Kind, kind);
            EXPECT_TRUE(fs::exists(copy.CopyPath));
        }
        return result;
    };
    const auto multipleChoice = ids(AnalyzerKind::PilihanGanda);
    ASSERT_EQ(multipleChoice.size(), 2U);
    // Written in the same second, the order falls back on the name.
    EXPECT_EQ(multipleChoice, (std::vector<std::string>{"pg-baru", "pg-lama"}));
    EXPECT_EQ(ids(AnalyzerKind::Uraian), std::vector<std::string>{"uraian"});
    // The never-saved Uraian session is recorded under this document path.
    EXPECT_EQ(store.List(AnalyzerKind::Uraian).at(0).DocumentPath, "Belum_ada_nama.tur");

    store.Remove("pg-baru");
    EXPECT_EQ(ids(AnalyzerKind::PilihanGanda), std::vector<std::string>{"pg-lama"});
    EXPECT_FALSE(fs::exists(newer.CopyPath));
    // Removing an id with no copy does not throw and leaves the other copies alone.
    store.Remove("tidak-ada");
    EXPECT_EQ(ids(AnalyzerKind::Uraian).size(), 1U);
}

TEST_F(RecoveryStoreTest, OrphansAreTheCopiesOfProgramsThatAreGone) {
    const std::string host = ProcessIdentity::Current().Host;
    // The parent process is alive while the test runs, so copies written through live belong to a
    // running program.
    RecoveryStore live(folder, {host, static_cast<long>(getppid())});
    RecoveryStore otherHost(folder, {host + "-lain", static_cast<long>(getppid())});
    store.Write(session, "berakhir");
    live.Write(session, "masih-jalan");
    otherHost.Write(session, "komputer-lain");

    // Seen from a third store, "masih-jalan" is not an orphan because its pid is alive on this
    // host, while "komputer-lain" is one even though the same pid is alive, since it names another
    // host.
    RecoveryStore self(folder);
    std::vector<std::string> orphans;
    for (const RecoveryCopy& copy : self.Orphans(AnalyzerKind::PilihanGanda)) {
        orphans.push_back(copy.Id);
    }
    std::sort(orphans.begin(), orphans.end());
    EXPECT_EQ(orphans, (std::vector<std::string>{"berakhir", "komputer-lain"}));
    // A program's own copies are never its orphans.
    EXPECT_EQ(store.Orphans(AnalyzerKind::PilihanGanda).size(), 1U);
}

// Writes a good part of a document, then fails.
class FailingWriter : public TData {
public:
    FailingWriter() { Priority = 10; }
    void Clear() override {}
    void SaveToXML(XmlWriter& out) override {
        // 20000 elements, flushed, put real bytes on disk before the throw, so a partial file
        // would be visible if the store left one.
        for (int i = 0; i < 20000; ++i) {
            out.Element("Isi", "sebagian dokumen yang tidak pernah selesai");
        }
        out.Flush();
        throw TaviroError("gagal di tengah jalan");
    }
    void LoadFromXML(pugi::xml_node, const std::string&) override {}
    std::unique_ptr<TData> CreateForLoad() const override { return nullptr; }
    void TakeLoaded(TData&) override {}
};

TEST_F(RecoveryStoreTest, AFailedWriteLeavesNoPartialFileAndKeepsTheOldCopy) {
    store.Write(session, "satu");
    const auto copyPath = store.List(AnalyzerKind::PilihanGanda).at(0).CopyPath;
    const std::string good = test::ReadFile(copyPath);

    FailingWriter failing;
    session.dmSave().Engine.AddData(failing);
    // Both rewriting an existing id and writing a new one must fail without leaving anything.
    EXPECT_THROW(store.Write(session, "satu"), TaviroError);
    EXPECT_THROW(store.Write(session, "dua"), TaviroError);
    // Taken out of the engine before failing goes out of scope, because the fixture's session
    // outlives it.
    std::erase(session.dmSave().Engine.DataList, &failing);

    EXPECT_EQ(test::ReadFile(copyPath), good);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // Only the good copy's two files remain: no temporary file and nothing for "dua".
    EXPECT_EQ(names, (std::vector<std::string>{"satu.pemulihan", "satu.tav"}));
    EXPECT_EQ(store.List(AnalyzerKind::PilihanGanda).size(), 1U);
}

TEST_F(RecoveryStoreTest, LeftoversOfKilledWritersOfThisComputerAreRemoved) {
    const std::string id = store.NewId();
    // NewId holds no dot and holds the store's pid between dashes, as the leftover names below
    // rely on.
    EXPECT_EQ(id.find('.'), std::string::npos);
    EXPECT_NE(id.find("-" + std::to_string(ended.Pid) + "-"), std::string::npos);
    store.Write(session, id);
    const std::string host = ProcessIdentity::Current().Host;
    const RecoveryStore live(folder, {host, static_cast<long>(getppid())});
    const RecoveryStore otherHost(folder, {host + "x", ended.Pid});
    // Leftovers are hidden names: "." + id + extension + a suffix. killed belongs to the ended pid
    // on this host and is removed; running belongs to the live parent and elsewhere to another
    // host, so both stay.
    const std::string killed = "." + id + ".tav.AbC123";
    const std::string running = "." + live.NewId() + ".tav.AbC123";
    const std::string elsewhere = "." + otherHost.NewId() + ".pemulihan.AbC123";
    for (const std::string& name : {killed, running, elsewhere}) {
        test::WriteFile(fs::path(folder) / name, "<?xml");
    }

    RecoveryStore(folder).RemoveLeftovers();
    EXPECT_FALSE(fs::exists(fs::path(folder) / killed));
    EXPECT_TRUE(fs::exists(fs::path(folder) / running));
    EXPECT_TRUE(fs::exists(fs::path(folder) / elsewhere));
    // The finished copy written under the same id is not a leftover and stays listed.
    EXPECT_EQ(store.List(AnalyzerKind::PilihanGanda).size(), 1U);
}

TEST_F(RecoveryStoreTest, ACopyWithoutItsDescriptionIsNotListed) {
    store.Write(session, "satu");
    // Without its description the copy's file is not listed.
    fs::remove(fs::path(folder) / "satu.pemulihan");
    EXPECT_TRUE(store.List(AnalyzerKind::PilihanGanda).empty());
    test::WriteFile(fs::path(folder) / "rusak.pemulihan", "{ bukan json");
    // A description that is not valid JSON is skipped rather than making List throw.
    EXPECT_TRUE(store.List(AnalyzerKind::PilihanGanda).empty());
}

} // namespace
} // namespace taviro
