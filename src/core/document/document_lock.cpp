#include "core/document/document_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>

namespace taviro {

namespace {

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

DocumentLock::DocumentLock(ProcessIdentity self) : self_(std::move(self)) {}

DocumentLock::~DocumentLock() {
    Release();
}

DocumentLock::DocumentLock(DocumentLock&& other) noexcept
    : self_(std::move(other.self_)), lockPath_(std::exchange(other.lockPath_, {})),
      holder_(std::move(other.holder_)) {}

DocumentLock& DocumentLock::operator=(DocumentLock&& other) noexcept {
    if (this != &other) {
        Release();
        self_ = std::move(other.self_);
        lockPath_ = std::exchange(other.lockPath_, {});
        holder_ = std::move(other.holder_);
    }
    return *this;
}

std::string DocumentLock::LockPath(const std::string& documentPath) {
    const std::filesystem::path path(documentPath);
    return (path.parent_path() / ("." + path.filename().string() + ".kunci")).string();
}

std::optional<LockHolder> DocumentLock::ReadHolder(const std::string& documentPath) {
    std::ifstream in(LockPath(documentPath));
    LockHolder holder;
    if (!in || !std::getline(in, holder.Process.Host) || !(in >> holder.Process.Pid) ||
        !(in >> holder.Time)) {
        return std::nullopt;
    }
    return holder;
}

bool DocumentLock::IsStale(const LockHolder& holder) const {
    return holder.Process.Host == self_.Host && !ProcessIsAlive(holder.Process.Pid);
}

bool DocumentLock::TryCreate(const std::string& lockPath) const {
    // O_EXCL: of two programs opening the document at once, only one creates the file.
    const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::ostringstream text;
    text << self_.Host << '\n' << self_.Pid << '\n' << Now() << '\n';
    const std::string content = text.str();
    const bool written =
        ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    if (!written) {
        ::unlink(lockPath.c_str());
    }
    return written;
}

DocumentLock::Result DocumentLock::Acquire(const std::string& documentPath) {
    Release();
    holder_.reset();
    const std::string lockPath = LockPath(documentPath);
    // Twice at most: a stale lock is removed once, then created anew.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (TryCreate(lockPath)) {
            lockPath_ = lockPath;
            return Result::Taken;
        }
        if (errno != EEXIST) {
            return Result::Impossible;
        }
        const std::optional<LockHolder> holder = ReadHolder(documentPath);
        if (holder && holder->Process == self_) {
            lockPath_ = lockPath;
            return Result::Taken;
        }
        // An unreadable lock file is one being written this moment: held.
        if (!holder || !IsStale(*holder)) {
            holder_ = holder.value_or(LockHolder{});
            return Result::Held;
        }
        ::unlink(lockPath.c_str());
    }
    return Result::Impossible;
}

void DocumentLock::Release() {
    if (lockPath_.empty()) {
        return;
    }
    // Only our own lock goes: a stale-lock takeover by another program may have replaced it.
    const std::string lockPath = std::exchange(lockPath_, {});
    std::ifstream in(lockPath);
    LockHolder holder;
    if (std::getline(in, holder.Process.Host) && (in >> holder.Process.Pid) &&
        holder.Process == self_) {
        in.close();
        ::unlink(lockPath.c_str());
    }
}

} // namespace taviro
