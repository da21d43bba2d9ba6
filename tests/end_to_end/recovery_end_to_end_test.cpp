// The work of a teacher survives the analyzer being killed: a real analyzer, typing into its
// editor, is ended by SIGKILL; started again, it offers the recovery copy, and "Pulihkan" brings
// back exactly what was typed, while "Buang" throws the copy away.
#include "core/document/document_lock.h"
#include "core/document/recovery_store.h"
#include "core/session.h"
#include "end_to_end/raw_data_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace taviro {
namespace {

namespace fs = std::filesystem;

// A child process whose standard output the test reads; killed when the object goes.
class Child {
public:
    Child(const std::vector<std::string>& arguments,
          const std::vector<std::string>& extraEnvironment) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        environment.emplace_back("QT_QPA_PLATFORM=offscreen");
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(TAVIRO_RECOVERY_CHILD));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        if (posix_spawn(&pid_, TAVIRO_RECOVERY_CHILD, &actions, nullptr, argv.data(),
                        envp.data()) != 0) {
            pid_ = -1;
            ADD_FAILURE() << "the analyzer did not start";
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            Kill();
        }
        if (out_ >= 0) {
            close(out_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    long Pid() const { return pid_; }

    // The output up to the line that starts with `until`, or up to its end when until is empty;
    // gives up after the time limit, so that a child stuck in a modal window fails the test.
    std::string ReadUntil(const std::string& until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!until.empty() &&
                (text_.starts_with(until) || text_.find("\n" + until) != std::string::npos)) {
                return text_;
            }
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, 500) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t length = read(out_, buffer, sizeof buffer);
            if (length <= 0) {
                return text_;
            }
            text_.append(buffer, static_cast<std::size_t>(length));
        }
        ADD_FAILURE() << "the analyzer did not answer in time; its output:\n" << text_;
        return text_;
    }

    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // The exit status once it ended by itself; -1 when it had to be killed after the time limit.
    int Wait() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                Kill();
                ADD_FAILURE() << "the analyzer did not end";
                return -1;
            }
            usleep(20000);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

TEST(RecoveryEndToEnd, WorkTypedBeforeAKillIsRestoredOrThrownAway) {
    test::TempFolder folder;
    const std::string document = folder.File("ujian.tav");
    fs::copy_file(test::FixturesDir() / "documents" / "example-pilihan-ganda" / "input.tav",
                  document);
    const std::string saved = test::ReadFile(document);
    const std::string stateHome = "XDG_STATE_HOME=" + (folder.Path() / "state").string();
    // The recent documents the program keeps go here, not into the user's settings.
    const std::string configHome = "XDG_CONFIG_HOME=" + (folder.Path() / "config").string();
    const std::string recoveryFolder = (folder.Path() / "state" / "taviro" / "pemulihan").string();

    // More characters than the edits after which a copy is written.
    std::string typed;
    while (typed.size() < 210) {
        typed += "Siti Aminah ";
    }
    Session expected(AnalyzerKind::PilihanGanda);
    expected.OpenDocument(document);
    expected.DataMentah().GetJawaban(0).Nama += typed;

    {
        Child typing({"ketik", document, typed}, {stateHome, configHome});
        const std::string said = typing.ReadUntil("SIAP");
        ASSERT_NE(said.find("SIAP"), std::string::npos) << said;
        ASSERT_TRUE(fs::exists(DocumentLock::LockPath(document)));
        typing.Kill();
    }
    // Killed: the document is as it was saved, its lock and its copy are left behind.
    EXPECT_EQ(test::ReadFile(document), saved);
    ASSERT_EQ(RecoveryStore(recoveryFolder).List(AnalyzerKind::PilihanGanda).size(), 1U);
    EXPECT_TRUE(fs::exists(DocumentLock::LockPath(document)));

    {
        Child restoring({"pulihkan"}, {stateHome, configHome, "TAVIRO_UJI_JAWABAN=Pulihkan"});
        const std::string said = restoring.ReadUntil("");
        EXPECT_EQ(restoring.Wait(), 0);
        EXPECT_EQ(said, "dokumen=" + document +
                            "\nberubah=1\ngrid=" + expected.DataMentah().GetJawaban(0).Nama + "\n" +
                            test::RawDataText(expected.DataMentah()));
    }
    // Ended without saving: the restored work still has its copy, and the document its content.
    EXPECT_EQ(test::ReadFile(document), saved);
    ASSERT_EQ(RecoveryStore(recoveryFolder).List(AnalyzerKind::PilihanGanda).size(), 1U);
    // Its lock went with it.
    EXPECT_FALSE(fs::exists(DocumentLock::LockPath(document)));

    {
        Child discarding({"pulihkan"}, {stateHome, configHome, "TAVIRO_UJI_JAWABAN=Buang"});
        const std::string said = discarding.ReadUntil("");
        EXPECT_EQ(discarding.Wait(), 0);
        EXPECT_NE(said.find("berubah=0"), std::string::npos) << said;
    }
    EXPECT_TRUE(RecoveryStore(recoveryFolder).List(AnalyzerKind::PilihanGanda).empty());
    EXPECT_TRUE(fs::is_empty(recoveryFolder));
}

} // namespace
} // namespace taviro
