#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace taviro {

// The documents opened or saved last, newest first, as the FILE column lists them. The program
// keeps them between runs; this holds only the list and its rules.
class RecentDocuments {
public:
    static constexpr std::size_t MaxCount = 8;

    const std::vector<std::string>& Paths() const { return paths_; }

    // The list as kept between runs: empty entries and repeats dropped, cut to MaxCount.
    void Assign(const std::vector<std::string>& paths);
    // The document goes to the top; one listed already moves there instead of appearing twice,
    // and the oldest falls off beyond MaxCount. An empty path is ignored. true when the list
    // changed.
    bool Add(const std::string& path);
    // true when it was listed.
    bool Remove(const std::string& path);

private:
    std::vector<std::string> paths_;
};

// The folder a file dialog starts in: the open document's folder when it has one that exists (an
// unnamed document has none), else the folder used last when it still exists, else the
// documents folder.
std::string StartFolder(const std::string& documentPath, bool documentNamed,
                        const std::string& lastUsed, const std::string& documentsFolder);

// The folder part of a path; empty for a bare file name.
std::string FolderOf(const std::string& path);

} // namespace taviro
