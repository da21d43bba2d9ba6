#pragma once

#include "core/analyzer_kind.h"
#include "core/document/process_identity.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class Session;
class TDataMentah;

// The program's environment, one variable at a time (nothing when it is not set), so that tests
// hand in their own.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;
Environment SystemEnvironment();

// Where recovery copies live: "$XDG_STATE_HOME/taviro/pemulihan", by default
// "~/.local/state/taviro/pemulihan"; empty when neither variable gives an absolute folder.
std::string RecoveryFolder(const Environment& environment);

// One recovery copy: a complete document of its kind written beside a small description.
struct RecoveryCopy {
    std::string Id;
    // The copy itself, a normal document.
    std::string CopyPath;
    // The document it saves the work of: its path, or the unnamed document's name.
    std::string DocumentPath;
    AnalyzerKind Kind = AnalyzerKind::PilihanGanda;
    // Seconds since the epoch when the copy was written.
    std::int64_t Time = 0;
    // The program that wrote it.
    ProcessIdentity Writer;
};

// The recovery copies of unsaved work in one folder. Every file is written atomically, the copy
// before its description, so a copy that is listed is always complete. Failures throw a
// TaviroError.
class RecoveryStore {
public:
    explicit RecoveryStore(std::string folder, ProcessIdentity self = ProcessIdentity::Current());

    const std::string& Folder() const { return folder_; }

    // An id for this program's copies: "<host>-<pid>-<milliseconds>", without dots, so that the
    // temporary files of its writing ("." + id + "...") tell their writer.
    std::string NewId() const;

    // Writes the session's document, with rawData in place of the open raw data when given, as
    // the copy of that id. The open document, its name and its changed mark stay as they are.
    RecoveryCopy Write(Session& session, const std::string& id,
                       const TDataMentah* rawData = nullptr);
    // The copies of that kind, newest first.
    std::vector<RecoveryCopy> List(AnalyzerKind kind) const;
    // Those that no running program of this computer is still writing: the work of programs that
    // ended without saving.
    std::vector<RecoveryCopy> Orphans(AnalyzerKind kind) const;
    // Opens the copy as the session's document under its original name, marked changed, so that
    // saving it is the user's decision.
    void Restore(Session& session, const RecoveryCopy& copy) const;
    // Removes the copy of that id; nothing when there is none.
    void Remove(const std::string& id) const;
    // Removes the half-written temporary files that programs of this computer left when they
    // were killed in the middle of writing a copy.
    void RemoveLeftovers() const;

private:
    std::string CopyPath(const std::string& id, AnalyzerKind kind) const;
    std::string DescriptionPath(const std::string& id) const;

    std::string folder_;
    ProcessIdentity self_;
};

} // namespace taviro
