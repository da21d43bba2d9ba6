#pragma once

#include "core/document/process_identity.h"

#include <cstdint>
#include <optional>
#include <string>

namespace taviro {

// Who holds a document's lock, as its lock file tells.
struct LockHolder {
    ProcessIdentity Process;
    // Seconds since the epoch when the lock was taken.
    std::int64_t Time = 0;
};

// Marks a document as open in one program: a hidden file beside it (".<name>.kunci") names the
// computer, the process and the time. A lock whose process is gone from this computer is stale
// and taken over; one of another computer cannot be checked and counts as held. The lock goes
// with Release, with the object, or with the program's end.
class DocumentLock {
public:
    explicit DocumentLock(ProcessIdentity self = ProcessIdentity::Current());
    ~DocumentLock();
    DocumentLock(DocumentLock&& other) noexcept;
    DocumentLock& operator=(DocumentLock&& other) noexcept;
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    static std::string LockPath(const std::string& documentPath);
    // What the lock file of the document says, or nothing when there is none (or it is unreadable).
    static std::optional<LockHolder> ReadHolder(const std::string& documentPath);

    enum class Result {
        Taken,     // the lock is ours (it was free, stale or ours already)
        Held,      // another program holds it; Holder tells which
        Impossible // no lock file can be made there (read-only folder, ...): nothing is held
    };
    // Releases any lock held before, then tries the document's.
    Result Acquire(const std::string& documentPath);
    void Release();

    bool IsHeld() const { return !lockPath_.empty(); }
    // The holder found by the last Acquire that returned Held.
    const std::optional<LockHolder>& Holder() const { return holder_; }

private:
    bool IsStale(const LockHolder& holder) const;
    bool TryCreate(const std::string& lockPath) const;

    ProcessIdentity self_;
    std::string lockPath_;
    std::optional<LockHolder> holder_;
};

} // namespace taviro
