#pragma once

#include <string>
#include <string_view>

namespace taviro {

// A file that replaces the file at its path only when it was written completely: the content goes
// to a temporary file beside the path, Commit flushes it to disk and renames it over the path.
// Until then, and whenever writing fails, any old file at the path is untouched; an uncommitted
// temporary file is removed, also when the program is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT
// in the middle of the writing. Failures throw a TaviroError telling the problem in Indonesian
// (without the file name: the caller adds it).
//
// What is at the path decides how it is replaced:
// - nothing: a new file is created;
// - a regular file: it keeps its permissions and, when the system allows it, its owner and group;
//   a file that may not be written (no write permission, or no write bit at all) is refused;
// - a symbolic link (or a chain of them): the file it finally leads to is replaced, in that
//   file's own folder, and the links stay links; a loop of links is refused;
// - a file with other names (hard links): it stays one file, so that every name shows the new
//   content, which is copied into it once complete (the reasons are at RewriteInPlace);
// - anything else (folder, FIFO, device, socket) is refused before anything is created.
class AtomicFile {
public:
    enum class Start {
        Empty,          // the content replaces the old file's content
        WithOldContent, // the content is added after the old file's content
    };

    explicit AtomicFile(const std::string& path, Start start = Start::Empty);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view data);
    void Commit();

private:
    void CreateTemporary();
    void CopyOldContent();
    void ReplaceByRename();
    void RewriteInPlace();
    void Discard();
    void SyncFolder() const;

    std::string target_;    // the file that is replaced, symbolic links followed
    std::string temporary_; // beside target_
    int fd_ = -1;
    bool guarded_ = false; // a signal removes temporary_ (when cleanupSlot_ holds it)
    int cleanupSlot_ = -1; // where a signal handler finds temporary_, -1 when it cannot
};

// The Indonesian wording of a system error number.
std::string SystemProblem(int error);

} // namespace taviro
