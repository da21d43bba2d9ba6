#pragma once

#include "core/analyzer_kind.h"
#include "core/document/data.h"
#include "core/progress.h"

#include <string>
#include <utility>
#include <vector>

namespace taviro {

// Turns opening and saving a document into one pass over the registered data objects, in
// ascending Priority.
class TSaveLoadEngine {
public:
    explicit TSaveLoadEngine(AnalyzerKind kind) : Kind(kind) {}

    AnalyzerKind Kind;
    // Registered objects, not owned, sorted by ascending Priority (registration order among
    // equals, so the order never depends on the sort's whims).
    std::vector<TData*> DataList;
    // "file_version" of the document last loaded by this engine; Save does not change it.
    std::string FileVersion;
    // The path that the next Load reads or the next Save writes.
    std::string FileName;

    void AddData(TData& data);

    // Reads FileName into every registered object. Nothing changes unless the whole file was read:
    // on failure a TaviroError names the file and the problem, and the objects and FileVersion
    // keep what they held. A cancellation through the progress (OperationCancelled) leaves them
    // the same way: it can only come before the first object takes what was read.
    void Load(Progress& progress = NoProgress());

    // Writes every registered object into a new document and puts it in place of FileName only
    // when it was written completely; on failure a TaviroError names the file and the problem and
    // any old file of that name is left as it was.
    void Save();

    // Writes the registered objects, each stand-in taking the place of the object it names, into
    // a document at path, the same way as Save; the open document, FileName and the objects' saved
    // state stay as they were: this is a copy, not a save.
    using StandIns = std::vector<std::pair<const TData*, TData*>>;
    void WriteCopy(const std::string& path, const StandIns& standIns = {});

private:
    void Write(const std::string& path, const StandIns& standIns);
};

} // namespace taviro
