#include "core/document/atomic_file.h"

#include "core/taviro_error.h"
#include "core/text/number_text.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace taviro {

namespace {

namespace fs = std::filesystem;

const char* const LinkLoopProblem =
    "tautan simbolik itu berputar-putar: tautan-tautannya saling menunjuk sehingga tidak sampai "
    "ke berkas mana pun";

// ---------------------------------------------------------------------------------------------
// Removing the temporary file when a signal ends the program in the middle of a save.
//
// This is the one piece of mutable state at namespace scope, and it has to be: a signal handler
// can reach nothing but static storage. While a file is written, its temporary file's absolute
// path is published in a free slot; the handler removes every published file, puts back the
// signal's default action and raises the signal again, so that the program still ends with the
// usual status. The handler only reads lock-free atomics and the paths they guard and only calls
// async-signal-safe functions (unlink, sigaction, raise). The handlers are installed while at
// least one file is being written and the previous actions come back after the last one; a signal
// that the program ignores or handles itself is left alone. SIGXFSZ is ignored meanwhile, so that
// a write past the file size limit fails with EFBIG (and the save with a message) instead of
// ending the program.

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int EndingSignalCount = sizeof(EndingSignals) / sizeof(EndingSignals[0]);

struct CleanupSlot {
    std::atomic<bool> Used{false};
    char Path[PATH_MAX]{};
};
static_assert(std::atomic<bool>::is_always_lock_free);

struct SaveSignals {
    CleanupSlot Slots[8];
    // Guards everything below and the claiming of slots; never taken by the handler.
    std::mutex Mutex;
    int Saving = 0;
    struct sigaction Previous[EndingSignalCount];
    bool Replaced[EndingSignalCount];
    struct sigaction PreviousFileSize;
};

constinit SaveSignals saveSignals{};

void RemoveTemporariesAndEnd(int signal) {
    for (const CleanupSlot& slot : saveSignals.Slots) {
        if (slot.Used.load()) {
            ::unlink(slot.Path);
        }
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
}

sigset_t EndingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

void InstallHandlers() {
    for (int i = 0; i < EndingSignalCount; ++i) {
        struct sigaction& previous = saveSignals.Previous[i];
        ::sigaction(EndingSignals[i], nullptr, &previous);
        saveSignals.Replaced[i] =
            (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_DFL;
        if (saveSignals.Replaced[i]) {
            struct sigaction cleanup {};
            cleanup.sa_handler = RemoveTemporariesAndEnd;
            cleanup.sa_mask = EndingSignalSet();
            ::sigaction(EndingSignals[i], &cleanup, nullptr);
        }
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &saveSignals.PreviousFileSize);
}

void RestoreHandlers() {
    for (int i = 0; i < EndingSignalCount; ++i) {
        if (saveSignals.Replaced[i]) {
            ::sigaction(EndingSignals[i], &saveSignals.Previous[i], nullptr);
        }
    }
    ::sigaction(SIGXFSZ, &saveSignals.PreviousFileSize, nullptr);
}

// Starts guarding a save; returns the slot that publishes the temporary file, or -1 when the path
// does not fit or every slot is taken (the file is then left behind by a signal, as it would be by
// SIGKILL).
int BeginGuard(const std::string& absoluteTemporary) {
    const std::lock_guard lock(saveSignals.Mutex);
    if (saveSignals.Saving++ == 0) {
        InstallHandlers();
    }
    if (absoluteTemporary.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(std::size(saveSignals.Slots)); ++i) {
        CleanupSlot& slot = saveSignals.Slots[i];
        if (!slot.Used.load()) {
            std::memcpy(slot.Path, absoluteTemporary.c_str(), absoluteTemporary.size() + 1);
            slot.Used.store(true);
            return i;
        }
    }
    return -1;
}

// The temporary file is no longer removed by a signal (it was renamed, or it must stay).
void ForgetTemporary(int slot) {
    if (slot >= 0) {
        saveSignals.Slots[slot].Used.store(false);
    }
}

void EndGuard(int slot) {
    const std::lock_guard lock(saveSignals.Mutex);
    ForgetTemporary(slot);
    if (--saveSignals.Saving == 0) {
        RestoreHandlers();
    }
}

// Blocks the ending signals in this thread while it lives; one that comes meanwhile is delivered
// at the end.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked() {
        const sigset_t ending = EndingSignalSet();
        ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    }
    ~EndingSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t previous_{};
};

// ---------------------------------------------------------------------------------------------
// What is at the path.

struct Target {
    std::string Path;         // the path, or the file its symbolic links finally lead to
    bool ThroughLink = false; // Path was reached through symbolic links
    bool Exists = false;
    struct stat Status {};
};

Target FindTarget(const std::string& path) {
    Target target;
    target.Path = path;
    std::vector<std::pair<dev_t, ino_t>> linksSeen;
    for (;;) {
        struct stat status {};
        if (::lstat(target.Path.c_str(), &status) != 0) {
            const int error = errno;
            if (error == ENOENT) {
                return target;
            }
            throw TaviroError(SystemProblem(error));
        }
        if (!S_ISLNK(status.st_mode)) {
            target.Exists = true;
            target.Status = status;
            return target;
        }
        const std::pair<dev_t, ino_t> link(status.st_dev, status.st_ino);
        for (const auto& seen : linksSeen) {
            if (seen == link) {
                throw TaviroError(LinkLoopProblem);
            }
        }
        linksSeen.push_back(link);
        std::error_code error;
        const fs::path leadsTo = fs::read_symlink(target.Path, error);
        if (error) {
            throw TaviroError(SystemProblem(error.value()));
        }
        target.Path = leadsTo.is_absolute()
                          ? leadsTo.string()
                          : (fs::path(target.Path).parent_path() / leadsTo).string();
        target.ThroughLink = true;
    }
}

std::string KindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "sebuah folder";
    }
    if (S_ISFIFO(mode)) {
        return "sebuah pipa bernama (FIFO)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "sebuah perangkat";
    }
    if (S_ISSOCK(mode)) {
        return "sebuah soket";
    }
    return "sebuah berkas khusus";
}

// Refuses, before anything is created, a target that must not be replaced.
void CheckReplaceable(const Target& target) {
    if (!target.Exists) {
        return;
    }
    const mode_t mode = target.Status.st_mode;
    if (S_ISDIR(mode) && !target.ThroughLink) {
        throw TaviroError(SystemProblem(EISDIR));
    }
    if (!S_ISREG(mode)) {
        throw TaviroError((target.ThroughLink ? "tautan itu menuju \"" + target.Path + "\", yaitu "
                                              : std::string("itu ")) +
                          KindName(mode) + ", bukan berkas biasa");
    }
    // The mode is checked besides access(): root may write anything, yet a file that nobody may
    // write was made read-only on purpose.
    int error = 0;
    if ((mode & 0222) == 0) {
        error = EACCES;
    } else if (::faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = errno;
    }
    if (error == EROFS) {
        throw TaviroError(SystemProblem(EROFS));
    }
    if (error == EACCES || error == EPERM) {
        throw TaviroError((target.ThroughLink
                               ? "tautan itu menuju \"" + target.Path + "\", berkas yang"
                               : std::string("berkas itu")) +
                          " hanya boleh dibaca (tidak ada izin untuk menulisinya), jadi tidak "
                          "ditimpa");
    }
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.string();
}

// Reads up to size bytes at offset; returns how many were read, or -1 (errno set).
ssize_t ReadAt(int fd, char* buffer, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t read = ::pread(fd, buffer, size, offset);
        if (read >= 0 || errno != EINTR) {
            return read;
        }
    }
}

// Writes all of data at offset; returns 0 or the error number.
int WriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return 0;
}

constexpr std::size_t CopyBlock = std::size_t{1} << 20;

} // namespace

std::string SystemProblem(int error) {
    switch (error) {
    case ENOENT:
        return "berkas atau foldernya tidak ada";
    case EACCES:
    case EPERM:
        return "tidak ada izin untuk itu";
    case ENOSPC:
    case EDQUOT:
        return "ruang disk penuh";
    case EROFS:
        return "disknya hanya bisa dibaca";
    case EISDIR:
        return "nama itu dipakai oleh sebuah folder";
    case ENOTDIR:
        return "salah satu bagian jalurnya bukan folder";
    case ENAMETOOLONG:
        return "namanya terlalu panjang";
    case ENOMEM:
        return "memori tidak cukup";
    case EFBIG:
        return "berkas terlalu besar: ukurannya melewati batas ukuran berkas yang diizinkan di "
               "sini";
    case ELOOP:
        return LinkLoopProblem;
    default:
        return std::string("kesalahan sistem nomor ") + IntToText(error);
    }
}

AtomicFile::AtomicFile(const std::string& path, Start start) {
    const Target target = FindTarget(path);
    CheckReplaceable(target);
    target_ = target.Path;
    CreateTemporary();
    try {
        if (target.Exists) {
            // A replaced file keeps its owner and group when the system allows it (the group alone
            // when only that is allowed), then its permissions, which a change of owner may clear.
            const struct stat& old = target.Status;
            if (::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
                ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) {
                // The file then belongs to whoever saves it, as a new file would.
            }
            ::fchmod(fd_, old.st_mode & 07777);
            if (start == Start::WithOldContent) {
                CopyOldContent();
            }
        } else {
            ::fchmod(fd_, 0644);
        }
    } catch (...) {
        Discard();
        throw;
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::CreateTemporary() {
    const fs::path target(target_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary name adds 8 characters to the file's name: a name near the file system's limit
    // of 255 bytes is shortened in it, so that every name that can be saved can be saved safely.
    const std::string name = target.filename().string().substr(0, 200);
    std::string temporary = (folder / ("." + name + ".XXXXXX")).string();
    int error = 0;
    {
        // A signal between creating the file and publishing it would leave the file behind.
        const EndingSignalsBlocked blocked;
        fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error = errno;
        } else {
            temporary_ = temporary;
            cleanupSlot_ = BeginGuard(AbsolutePath(temporary_));
            guarded_ = true;
        }
    }
    if (fd_ < 0) {
        throw TaviroError(SystemProblem(error));
    }
}

void AtomicFile::CopyOldContent() {
    const int old = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (old < 0) {
        throw TaviroError(SystemProblem(errno));
    }
    std::vector<char> buffer(CopyBlock);
    off_t offset = 0;
    for (;;) {
        const ssize_t read = ReadAt(old, buffer.data(), buffer.size(), offset);
        if (read < 0) {
            const int error = errno;
            ::close(old);
            throw TaviroError(SystemProblem(error));
        }
        if (read == 0) {
            break;
        }
        try {
            Write(std::string_view(buffer.data(), static_cast<std::size_t>(read)));
        } catch (...) {
            ::close(old);
            throw;
        }
        offset += read;
    }
    ::close(old);
}

void AtomicFile::Write(std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd_, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw TaviroError(SystemProblem(errno));
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::Commit() {
    if (::fsync(fd_) != 0) {
        const int error = errno;
        Discard();
        throw TaviroError(SystemProblem(error));
    }
    struct stat status {};
    if (::lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1) {
        RewriteInPlace();
    } else {
        ReplaceByRename();
    }
}

void AtomicFile::ReplaceByRename() {
    int error = 0;
    if (::close(fd_) != 0) {
        error = errno;
    }
    fd_ = -1;
    if (error == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Discard();
        throw TaviroError(SystemProblem(error));
    }
    temporary_.clear();
    Discard();
    SyncFolder();
}

// A file with other names (hard links) is one file seen from several folders or names, and
// whoever made the links expects every name to show what was saved. A rename would give only
// this name the new content and leave the others on the old one, so the new content, complete
// and on disk in the temporary file by now, is copied into the file itself instead. That is not
// atomic, yet nothing is lost: until the copy starts the old file is untouched (space for the new
// content is reserved first, so a full disk stops the save here), and from then on the complete
// new content stays in the temporary file until the copy is on disk; a signal no longer removes
// it, and in this thread signals wait until the copy is done. Only when the copy itself fails is
// the temporary file kept, and the message says where.
void AtomicFile::RewriteInPlace() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        const int error = errno;
        Discard();
        throw TaviroError(SystemProblem(error));
    }
    const off_t size = status.st_size;
    const int file = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        Discard();
        throw TaviroError(SystemProblem(error));
    }
    if (size > 0 && ::fallocate(file, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
        const int error = errno;
        ::close(file);
        Discard();
        throw TaviroError(SystemProblem(error));
    }
    const EndingSignalsBlocked blocked;
    ForgetTemporary(cleanupSlot_);
    int error = 0;
    std::vector<char> buffer(CopyBlock);
    for (off_t offset = 0; offset < size && error == 0;) {
        const ssize_t read = ReadAt(fd_, buffer.data(), buffer.size(), offset);
        if (read <= 0) {
            error = read < 0 ? errno : EIO;
            break;
        }
        error = WriteAllAt(file, buffer.data(), static_cast<std::size_t>(read), offset);
        offset += read;
    }
    if (error == 0 && ::ftruncate(file, size) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(file) != 0) {
        error = errno;
    }
    if (::close(file) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        const std::string kept = temporary_;
        temporary_.clear();
        Discard();
        throw TaviroError(SystemProblem(error) +
                          "; berkas itu mungkin sudah tertimpa sebagian, tetapi isi barunya "
                          "tersimpan utuh di \"" +
                          kept + "\"");
    }
    // The handlers go back before the signals held meanwhile arrive, so that such a signal ends
    // the program now, after a complete save.
    Discard();
}

// Closes and removes the temporary file (when temporary_ still names one) and stops guarding it.
void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (guarded_) {
        EndGuard(cleanupSlot_);
        guarded_ = false;
        cleanupSlot_ = -1;
    }
}

void AtomicFile::SyncFolder() const {
    // The rename lives in the folder: until the folder reaches the disk, a power cut may still
    // bring back the old file. The new file is in place already, so a failure here is no reason
    // to report the save as failed.
    const fs::path target(target_);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace taviro
