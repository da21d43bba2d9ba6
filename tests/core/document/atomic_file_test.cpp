// Whatever is at the path, saving there never loses or damages a file: what must not be replaced
// is refused before anything is created, links are followed and stay links, a file with other
// names stays one file, and its owner and permissions are kept.
#include "core/document/atomic_file.h"
#include "core/document/permission_override.h"
#include "core/taviro_error.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;

const std::string OldContent = "isi lama\n";

const std::string LoopProblem = "tautan simbolik itu berputar-putar: tautan-tautannya saling "
                                "menunjuk sehingga tidak sampai ke berkas mana pun";
const std::string ReadOnlyProblem =
    "hanya boleh dibaca (tidak ada izin untuk menulisinya), jadi tidak ditimpa";

void Save(const std::string& path, const std::string& content,
          AtomicFile::Start start = AtomicFile::Start::Empty) {
    AtomicFile file(path, start);
    file.Write(content);
    file.Commit();
}

// The message of a failed save, or "" when it succeeded.
std::string ProblemSaving(const std::string& path) {
    try {
        Save(path, "isi baru\n");
    } catch (const TaviroError& error) {
        return error.what();
    }
    return "";
}

// Everything in a folder tree: each entry's kind and what it holds (a file's content, a link's
// target), so that a comparison sees any file created, removed, replaced or changed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            entries[name] = "tautan " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            entries[name] = "berkas " + test::ReadFile(entry.path());
        } else {
            entries[name] = "jenis " + std::to_string(static_cast<int>(status.type()));
        }
    }
    return entries;
}

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

class SaveOver : public testing::Test {
protected:
    void SetUp() override { test::WriteFile(target, OldContent); }

    test::TempFolder folder;
    std::string target = folder.File("lama.txt");
};

// A refused save changes nothing at all, creates nothing, and says why.
struct Refusal {
    const char* Case;
    // Prepares the folder and returns the path to save to.
    std::function<std::string(const fs::path& folder)> Prepare;
    // The message, given the folder.
    std::function<std::string(const fs::path& folder)> Problem;
};

const Refusal Refusals[] = {
    {"FIFO",
     [](const fs::path& folder) {
         ::mkfifo((folder / "pipa").c_str(), 0644);
         return (folder / "pipa").string();
     },
     [](const fs::path&) { return "itu sebuah pipa bernama (FIFO), bukan berkas biasa"; }},
    {"socket",
     [](const fs::path& folder) {
         MakeSocket((folder / "soket").string());
         return (folder / "soket").string();
     },
     [](const fs::path&) { return "itu sebuah soket, bukan berkas biasa"; }},
    {"device", [](const fs::path&) { return std::string("/dev/null"); },
     [](const fs::path&) { return "itu sebuah perangkat, bukan berkas biasa"; }},
    {"link to a device",
     [](const fs::path& folder) {
         fs::create_symlink("/dev/null", folder / "ke-null");
         return (folder / "ke-null").string();
     },
     [](const fs::path&) {
         return "tautan itu menuju \"/dev/null\", yaitu sebuah perangkat, bukan berkas biasa";
     }},
    {"link to a FIFO",
     [](const fs::path& folder) {
         ::mkfifo((folder / "pipa").c_str(), 0644);
         fs::create_symlink("pipa", folder / "ke-pipa");
         return (folder / "ke-pipa").string();
     },
     [](const fs::path& folder) {
         return "tautan itu menuju \"" + (folder / "pipa").string() +
                "\", yaitu sebuah pipa bernama (FIFO), bukan berkas biasa";
     }},
    {"folder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "map");
         return (folder / "map").string();
     },
     [](const fs::path&) { return "nama itu dipakai oleh sebuah folder"; }},
    {"link to a folder",
     [](const fs::path& folder) {
         fs::create_directory(folder / "map");
         fs::create_directory_symlink(folder / "map", folder / "ke-map");
         return (folder / "ke-map").string();
     },
     [](const fs::path& folder) {
         return "tautan itu menuju \"" + (folder / "map").string() +
                "\", yaitu sebuah folder, bukan berkas biasa";
     }},
    {"read-only file",
     [](const fs::path& folder) {
         fs::permissions(folder / "lama.txt", fs::perms::owner_read | fs::perms::group_read);
         return (folder / "lama.txt").string();
     },
     [](const fs::path&) { return "berkas itu " + ReadOnlyProblem; }},
    {"link to a read-only file",
     [](const fs::path& folder) {
         fs::permissions(folder / "lama.txt", fs::perms::owner_read);
         fs::create_symlink("lama.txt", folder / "ke-lama");
         return (folder / "ke-lama").string();
     },
     [](const fs::path& folder) {
         return "tautan itu menuju \"" + (folder / "lama.txt").string() + "\", berkas yang " +
                ReadOnlyProblem;
     }},
    {"link to itself",
     [](const fs::path& folder) {
         fs::create_symlink("diri", folder / "diri");
         return (folder / "diri").string();
     },
     [](const fs::path&) { return LoopProblem; }},
    {"loop of links",
     [](const fs::path& folder) {
         fs::create_symlink("b", folder / "a");
         fs::create_symlink("c", folder / "b");
         fs::create_symlink(folder / "a", folder / "c");
         return (folder / "a").string();
     },
     [](const fs::path&) { return LoopProblem; }},
    {"loop among the folders of the path",
     [](const fs::path& folder) {
         fs::create_symlink("putar", folder / "putar");
         return (folder / "putar" / "baru.txt").string();
     },
     [](const fs::path&) { return LoopProblem; }},
};

TEST_F(SaveOver, RefusesWhatMustNotBeReplacedAndChangesNothing) {
    for (const Refusal& refusal : Refusals) {
        SCOPED_TRACE(refusal.Case);
        test::TempFolder scene;
        test::WriteFile(scene.Path() / "lama.txt", OldContent);
        const std::string path = refusal.Prepare(scene.Path());
        const auto before = Snapshot(scene.Path());
        const struct stat deviceBefore = StatusOf("/dev/null");

        EXPECT_EQ(ProblemSaving(path), refusal.Problem(scene.Path()));
        EXPECT_EQ(Snapshot(scene.Path()), before);
        const struct stat deviceAfter = StatusOf("/dev/null");
        EXPECT_TRUE(S_ISCHR(deviceAfter.st_mode));
        EXPECT_EQ(deviceAfter.st_ino, deviceBefore.st_ino);
    }
}

TEST_F(SaveOver, AFileOfAnotherUserThatThisUserMayNotWriteIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    ASSERT_EQ(::chown(target.c_str(), 4321, 4321), 0);
    const auto before = Snapshot(folder.Path());
    const test::WithoutPermissionOverride lowered;
    if (const int fd = ::open(target.c_str(), O_WRONLY); fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "root's override of file permissions cannot be lowered here";
    }
    EXPECT_EQ(ProblemSaving(target), "berkas itu " + ReadOnlyProblem);
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

TEST_F(SaveOver, ASymbolicLinkStaysALinkAndItsFileGetsTheContent) {
    // A chain of links, relative and absolute, from the folder into a subfolder.
    fs::create_directory(folder.Path() / "sub");
    fs::rename(target, folder.Path() / "sub" / "lama.txt");
    fs::create_symlink("sub/lama.txt", folder.Path() / "relatif");
    fs::create_symlink(folder.Path() / "relatif", folder.Path() / "mutlak");
    fs::create_symlink("mutlak", folder.Path() / "awal");
    for (const char* name : {"relatif", "mutlak", "awal"}) {
        SCOPED_TRACE(name);
        const struct stat before = StatusOf(folder.File("sub/lama.txt"));
        const std::string content = std::string("isi baru lewat ") + name + "\n";
        Save(folder.File(name), content);
        const std::map<std::string, std::string> expected = {
            {"awal", "tautan mutlak"},
            {"mutlak", "tautan " + folder.File("relatif")},
            {"relatif", "tautan sub/lama.txt"},
            {"sub", "jenis 2"},
            {"sub/lama.txt", "berkas " + content},
        };
        EXPECT_EQ(Snapshot(folder.Path()), expected);
        // Replaced by a new file, not rewritten, and with the old permissions.
        const struct stat after = StatusOf(folder.File("sub/lama.txt"));
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

TEST_F(SaveOver, ALinkToAMissingFileCreatesThatFile) {
    fs::create_symlink("baru.txt", folder.Path() / "tautan");
    Save(folder.File("tautan"), "isi baru\n");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "tautan"));
    EXPECT_EQ(test::ReadFile(folder.Path() / "baru.txt"), "isi baru\n");
}

TEST_F(SaveOver, AFileWithOtherNamesStaysOneFileAndEveryNameSeesTheNewContent) {
    fs::create_hard_link(target, folder.Path() / "nama-lain.txt");
    const ino_t file = StatusOf(target).st_ino;
    // Longer and shorter than the content before, and added after it.
    const struct {
        std::string Content;
        AtomicFile::Start Start;
        std::string Expected;
    } saves[] = {
        {std::string(3u << 20, 'x'), AtomicFile::Start::Empty, std::string(3u << 20, 'x')},
        {"pendek\n", AtomicFile::Start::Empty, "pendek\n"},
        {"tambahan\n", AtomicFile::Start::WithOldContent, "pendek\ntambahan\n"},
    };
    for (const auto& save : saves) {
        Save(target, save.Content, save.Start);
        EXPECT_EQ(test::ReadFile(target), save.Expected);
        EXPECT_EQ(test::ReadFile(folder.Path() / "nama-lain.txt"), save.Expected);
        EXPECT_EQ(StatusOf(target).st_ino, file);
        EXPECT_EQ(StatusOf(target).st_nlink, 2u);
        EXPECT_EQ(fs::file_size(target), save.Expected.size());
    }
    EXPECT_EQ(Snapshot(folder.Path()).size(), 2u);
}

TEST_F(SaveOver, AnUncommittedSaveLeavesEveryNameAsItWas) {
    fs::create_hard_link(target, folder.Path() / "nama-lain.txt");
    fs::create_symlink("lama.txt", folder.Path() / "tautan");
    for (const char* name : {"lama.txt", "nama-lain.txt", "tautan"}) {
        SCOPED_TRACE(name);
        const auto before = Snapshot(folder.Path());
        {
            AtomicFile file(folder.File(name));
            file.Write(std::string(1u << 20, 'x'));
        }
        EXPECT_EQ(Snapshot(folder.Path()), before);
    }
}

TEST_F(SaveOver, KeepsThePermissionsAndGivesANewFileTheUsualOnes) {
    for (const fs::perms perms :
         {fs::perms::owner_read | fs::perms::owner_write,
          fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
          fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write}) {
        fs::permissions(target, perms);
        Save(target, "isi baru\n");
        EXPECT_EQ(fs::status(target).permissions(), perms);
    }
    Save(folder.File("baru.txt"), "isi baru\n");
    EXPECT_EQ(StatusOf(folder.File("baru.txt")).st_mode & 07777, 0644u);
}

TEST_F(SaveOver, AFileOfAnotherUserKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can save a file that stays another user's";
    }
    ASSERT_EQ(::chown(target.c_str(), 4321, 5432), 0);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::group_write);
    Save(target, "isi baru\n");
    const struct stat after = StatusOf(target);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 5432u);
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(test::ReadFile(target), "isi baru\n");
}

TEST_F(SaveOver, AddingAfterTheOldContentCreatesAMissingFile) {
    Save(target, "tambahan\n", AtomicFile::Start::WithOldContent);
    EXPECT_EQ(test::ReadFile(target), OldContent + "tambahan\n");
    Save(folder.File("baru.txt"), "pertama\n", AtomicFile::Start::WithOldContent);
    EXPECT_EQ(test::ReadFile(folder.File("baru.txt")), "pertama\n");
}

TEST_F(SaveOver, LeavesTheSignalActionsAsTheyWere) {
    struct sigaction own {};
    own.sa_handler = [](int) {};
    sigemptyset(&own.sa_mask);
    struct sigaction previousTerm {};
    struct sigaction previousHup {};
    ::sigaction(SIGTERM, &own, &previousTerm);
    ::signal(SIGHUP, SIG_IGN);
    ::sigaction(SIGHUP, nullptr, &previousHup);

    Save(target, "isi baru\n");
    ProblemSaving(folder.File("tidak-ada/baru.txt"));

    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, own.sa_handler);
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    for (const int signal : {SIGINT, SIGQUIT, SIGXFSZ}) {
        ::sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGHUP, &previousHup, nullptr);
}

} // namespace
} // namespace taviro
