// A save that a signal or the file size limit stops in the middle leaves the old file as it was
// and no temporary file beside it; the program ends as that signal would end it, or the save fails
// with a message.
#include "core/session.h"
#include "core/taviro_error.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;

const std::string ExampleDocument =
    (test::FixturesDir() / "documents/example-pilihan-ganda/input.tav").string();

// Writes several megabytes of elements, then raises a signal (when given one) while the save is
// still writing.
class SignalInTheMiddle : public TData {
public:
    explicit SignalInTheMiddle(int signal) : signal_(signal) { Priority = 10; }

    void Clear() override {}
    void SaveToXML(XmlWriter& out) override {
        const std::string text(1000, 'x');
        for (int i = 0; i < 6000; ++i) {
            out.Element("Isi", text);
        }
        out.Flush();
        if (signal_ != 0) {
            // SIGQUIT would dump core: not here.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            std::raise(signal_);
        }
    }
    void LoadFromXML(pugi::xml_node, const std::string&) override {}
    std::unique_ptr<TData> CreateForLoad() const override { return nullptr; }
    void TakeLoaded(TData&) override {}

private:
    int signal_;
};

class InterruptedSave : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        session.OpenDocument(ExampleDocument);
        target = folder.File("lama.tav");
        session.SaveDocument(target);
        saved = test::ReadFile(target);
        session.DataMentah().Kunci = "bbb";
        session.DataMentah().IsChanged = true;
    }

    void ExpectOldFileAlone() {
        EXPECT_TRUE(test::ReadFile(target) == saved) << "the old file changed";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"lama.tav"});
    }

    test::TempFolder folder;
    Session session{AnalyzerKind::PilihanGanda};
    std::string target;
    std::string saved;
};

TEST_P(InterruptedSave, ASignalEndsTheProgramAndRemovesTheTemporaryFile) {
    const int signal = GetParam();
    SignalInTheMiddle stopper(signal);
    session.dmSave().Engine.AddData(stopper);
    // The signal's default action is to end the program, even where the tests run with it ignored.
    const auto saveWithTheDefaultAction = [&] {
        std::signal(signal, SIG_DFL);
        session.SaveDocument(target);
    };
    EXPECT_EXIT(saveWithTheDefaultAction(), testing::KilledBySignal(signal), "");
    ExpectOldFileAlone();
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, InterruptedSave,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

using FileSizeLimit = InterruptedSave;

TEST_F(FileSizeLimit, FailsTheSaveWithAMessageInsteadOfEndingTheProgram) {
    SignalInTheMiddle large(0);
    session.dmSave().Engine.AddData(large);
    // In a child of its own: the limit and SIGXFSZ's default action (ending the program) hold
    // there only.
    const auto saveWithinTheLimit = [this] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{1u << 20, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            session.SaveDocument(target);
        } catch (const TaviroError& error) {
            std::fputs(error.what(), stderr);
            std::fflush(stderr);
            _exit(session.DataMentah().IsChanged ? 3 : 4);
        }
        _exit(0);
    };
    EXPECT_EXIT(saveWithinTheLimit(), testing::ExitedWithCode(3),
                "^Berkas \".*lama.tav\" tidak dapat disimpan: berkas terlalu besar: ukurannya "
                "melewati batas ukuran berkas yang diizinkan di sini.$");
    ExpectOldFileAlone();
}

} // namespace
} // namespace taviro
