#include "core/document/document_lock.h"
#include "support/processes.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace taviro {
namespace {

namespace fs = std::filesystem;

using test::EndedPid;

class DocumentLockTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    std::string document = temp.File("ujian.tav");
    std::string host = ProcessIdentity::Current().Host;
    ProcessIdentity self{host, static_cast<long>(getpid())};
};

TEST_F(DocumentLockTest, AFreeDocumentIsLockedUntilReleased) {
    EXPECT_EQ(DocumentLock::LockPath(document), temp.File(".ujian.tav.kunci"));
    DocumentLock lock(self);
    EXPECT_EQ(lock.Acquire(document), DocumentLock::Result::Taken);
    ASSERT_TRUE(fs::exists(DocumentLock::LockPath(document)));
    const auto holder = DocumentLock::ReadHolder(document);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Process, self);
    EXPECT_GT(holder->Time, 0);
    // Taking it again is no conflict with oneself.
    DocumentLock again(self);
    EXPECT_EQ(again.Acquire(document), DocumentLock::Result::Taken);
    lock.Release();
    EXPECT_FALSE(fs::exists(DocumentLock::LockPath(document)));
}

TEST_F(DocumentLockTest, TheOwnerOfTheLockDecidesWhetherItIsTakenOver) {
    struct Case {
        const char* Name;
        ProcessIdentity Owner;
        DocumentLock::Result Expected;
    };
    const Case cases[] = {
        {"a live process of this computer",
         {host, static_cast<long>(getppid())},
         DocumentLock::Result::Held},
        {"an ended process of this computer", {host, EndedPid()}, DocumentLock::Result::Taken},
        {"a process of another computer", {host + "-lain", EndedPid()}, DocumentLock::Result::Held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DocumentLock other(c.Owner);
        ASSERT_EQ(other.Acquire(document), DocumentLock::Result::Taken);

        DocumentLock mine(self);
        EXPECT_EQ(mine.Acquire(document), c.Expected);
        const auto holder = DocumentLock::ReadHolder(document);
        ASSERT_TRUE(holder);
        if (c.Expected == DocumentLock::Result::Held) {
            EXPECT_FALSE(mine.IsHeld());
            ASSERT_TRUE(mine.Holder());
            EXPECT_EQ(mine.Holder()->Process, c.Owner);
            EXPECT_EQ(holder->Process, c.Owner);
        } else {
            EXPECT_TRUE(mine.IsHeld());
            EXPECT_EQ(holder->Process, self);
        }
        mine.Release();
        other.Release();
        // Whoever releases last, no lock file is left behind.
        EXPECT_FALSE(fs::exists(DocumentLock::LockPath(document)));
    }
}

TEST_F(DocumentLockTest, ReleasedByTheObjectAndByTakingAnotherDocument) {
    const std::string second = temp.File("kedua.tav");
    {
        DocumentLock lock(self);
        lock.Acquire(document);
        lock.Acquire(second);
        EXPECT_FALSE(fs::exists(DocumentLock::LockPath(document)));
        EXPECT_TRUE(fs::exists(DocumentLock::LockPath(second)));
        DocumentLock moved = std::move(lock);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_TRUE(moved.IsHeld());
    }
    EXPECT_FALSE(fs::exists(DocumentLock::LockPath(second)));
}

TEST_F(DocumentLockTest, AFolderWithoutRightsGivesNoLock) {
    DocumentLock lock(self);
    EXPECT_EQ(lock.Acquire(temp.File("tidak-ada/ujian.tav")), DocumentLock::Result::Impossible);
    EXPECT_FALSE(lock.IsHeld());
}

} // namespace
} // namespace taviro
