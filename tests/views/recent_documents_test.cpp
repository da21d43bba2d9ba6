#include "views/recent_documents.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace taviro {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentDocuments, NewestFirstWithoutRepeatsUpToEight) {
    struct Case {
        std::string Name;
        Paths Start;
        std::string Added;
        Paths Expected;
        bool Changed;
    };
    const Paths eight = {"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"};
    const std::vector<Case> cases = {
        {"into an empty list", {}, "/a", {"/a"}, true},
        {"on top", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}, true},
        {"a listed one moves up", {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}, true},
        {"the top one stays", {"/a", "/b"}, "/a", {"/a", "/b"}, false},
        {"the oldest falls off",
         eight,
         "/i",
         {"/i", "/a", "/b", "/c", "/d", "/e", "/f", "/g"},
         true},
        {"a listed one of a full list",
         eight,
         "/h",
         {"/h", "/a", "/b", "/c", "/d", "/e", "/f", "/g"},
         true},
        {"an empty path", {"/a"}, "", {"/a"}, false},
    };
    for (const Case& c : cases) {
        RecentDocuments recent;
        recent.Assign(c.Start);
        EXPECT_EQ(recent.Add(c.Added), c.Changed) << c.Name;
        EXPECT_EQ(recent.Paths(), c.Expected) << c.Name;
    }
}

TEST(RecentDocuments, AKeptListIsCleanedWhenRead) {
    RecentDocuments recent;
    recent.Assign({"/a", "", "/b", "/a", "/c", "/d", "/e", "/f", "/g", "/h", "/i", "/j"});
    EXPECT_EQ(recent.Paths(), (Paths{"/a", "/b", "/c", "/d", "/e", "/f", "/g", "/h"}));
    EXPECT_TRUE(recent.Remove("/c"));
    EXPECT_FALSE(recent.Remove("/c"));
    EXPECT_EQ(recent.Paths(), (Paths{"/a", "/b", "/d", "/e", "/f", "/g", "/h"}));
}

TEST(StartFolder, DocumentsFolderThenLastUsedThenDocumentsFolder) {
    test::TempFolder folder;
    const std::string documentFolder = folder.File("kelas");
    const std::string lastUsed = folder.File("terakhir");
    std::filesystem::create_directories(documentFolder);
    std::filesystem::create_directories(lastUsed);
    const std::string documents = folder.File("Dokumen");
    const std::string gone = folder.File("hilang");
    struct Case {
        std::string Name;
        std::string Document;
        bool Named;
        std::string LastUsed;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"the document's folder", documentFolder + "/ujian.tav", true, lastUsed, documentFolder},
        {"an unnamed document", "Belum_ada_nama.tav", false, lastUsed, lastUsed},
        {"a document whose folder is gone", gone + "/ujian.tav", true, lastUsed, lastUsed},
        {"nothing used yet", "Belum_ada_nama.tav", false, "", documents},
        {"the last folder is gone", "Belum_ada_nama.tav", false, gone, documents},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartFolder(c.Document, c.Named, c.LastUsed, documents), c.Expected) << c.Name;
    }
}

} // namespace
} // namespace taviro
