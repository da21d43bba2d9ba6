#include "views/recent_documents.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace taviro {

void RecentDocuments::Assign(const std::vector<std::string>& paths) {
    paths_.clear();
    for (const std::string& path : paths) {
        if (paths_.size() == MaxCount) {
            break;
        }
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }
}

bool RecentDocuments::Add(const std::string& path) {
    if (path.empty() || (!paths_.empty() && paths_.front() == path)) {
        return false;
    }
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > MaxCount) {
        paths_.resize(MaxCount);
    }
    return true;
}

bool RecentDocuments::Remove(const std::string& path) {
    const auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found == paths_.end()) {
        return false;
    }
    paths_.erase(found);
    return true;
}

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::string StartFolder(const std::string& documentPath, bool documentNamed,
                        const std::string& lastUsed, const std::string& documentsFolder) {
    if (documentNamed) {
        const std::string folder = FolderOf(documentPath);
        if (IsFolder(folder)) {
            return folder;
        }
    }
    if (IsFolder(lastUsed)) {
        return lastUsed;
    }
    return documentsFolder;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

} // namespace taviro
