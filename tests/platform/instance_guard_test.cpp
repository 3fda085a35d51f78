// The single-copy test on the data folder: by its real location, only a held lock refuses, and
// nothing is left inside MOLVA or after a copy that crashed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services.h"
#include "support/test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test builds its own folders beneath one temporary root and asks fresh guards about them, so
// no lock carries over from one test to the next.
class InstanceGuardTest : public ::testing::Test {
protected:
    InstanceGuardTest() : base(false) {}
    fs::path folder(const char* name) {
        const fs::path path = base.root() / name;
        fs::create_directories(path);
        return path;
    }
    testsupport::TempDataFolder base;
};

TEST_F(InstanceGuardTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const fs::path plant = folder("plant");
    {
        // Both guards live in this inner scope. Their destruction at its end is what frees the
        // folder for the guard that follows.
        FolderLockGuard first;
        EXPECT_FALSE(first.isAnotherInstanceRunning(plant));
        EXPECT_FALSE(first.isAnotherInstanceRunning(plant));  // asking again: still its own
        FolderLockGuard second;
        EXPECT_TRUE(second.isAnotherInstanceRunning(plant));
        // The first start made MOLVA and put nothing in it.
        ASSERT_TRUE(fs::is_directory(plant / "MOLVA"));
        EXPECT_TRUE(fs::is_empty(plant / "MOLVA"));
        // The single entry is MOLVA itself, so no lock file may appear beside it either.
        EXPECT_EQ(std::distance(fs::directory_iterator(plant), fs::directory_iterator()), 1);
    }
    FolderLockGuard afterTheFirstEnded;
    EXPECT_FALSE(afterTheFirstEnded.isAnotherInstanceRunning(plant));
}

TEST_F(InstanceGuardTest, FoldersLeadingToOneDataFolderByLinksAreOneDataFolder) {
    const fs::path shared = folder("shared");
    fs::create_directories(shared / "MOLVA");
    const fs::path a = folder("a"), b = folder("b"), c = folder("c");
    fs::create_directory_symlink(shared / "MOLVA", a / "MOLVA");
    fs::create_directory_symlink(shared / "MOLVA", b / "molva");  // as a Windows copy spells it
    fs::create_directory_symlink(shared, c / "linked");
    FolderLockGuard first;
    // The lock is taken through a link. The loop then reaches the same directory by a lower-case
    // link, by its direct path and by a link one level higher.
    ASSERT_FALSE(first.isAnotherInstanceRunning(a));
    for (const fs::path& root : {b, shared, c / "linked"}) {
        FolderLockGuard other;
        EXPECT_TRUE(other.isAnotherInstanceRunning(root)) << root;
    }
    // The first guard still holds its lock here, so a refusal must depend on the folder.
    FolderLockGuard elsewhere;
    EXPECT_FALSE(elsewhere.isAnotherInstanceRunning(folder("elsewhere")));
}

TEST_F(InstanceGuardTest, AnyOtherLockErrorLetsTheProgramStart) {
    const fs::path fileInPlace = folder("file");
    std::ofstream(fileInPlace / "MOLVA") << "x";
    const fs::path dangling = folder("dangling");
    fs::create_directory_symlink(base.root() / "gone", dangling / "MOLVA");
    // MOLVA is a plain file, then a link to nothing, then lacks even its parent folder. Two guards
    // each time show that such an error is not taken for a held lock.
    for (const fs::path& root : {fileInPlace, dangling, base.root() / "missing"}) {
        FolderLockGuard first, second;
        EXPECT_FALSE(first.isAnotherInstanceRunning(root)) << root;
        EXPECT_FALSE(second.isAnotherInstanceRunning(root)) << root;
    }
}

TEST_F(InstanceGuardTest, ACopyThatCrashedLeavesNothingBehind) {
    const fs::path plant = folder("plant");
    // The child reports through this pipe after it has asked for the lock, so the parent cannot
    // test too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL runs no destructors, so the lock has to go with the process.
        FolderLockGuard guard;
        const char held = guard.isAnotherInstanceRunning(plant) ? 'n' : 'y';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // killed below, as a crash ends it
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own write end, so a child that dies before writing gives 0 here
    // and not an endless wait.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    {
        FolderLockGuard whileItRuns;
        EXPECT_TRUE(whileItRuns.isAnotherInstanceRunning(plant));
    }
    ::kill(child, SIGKILL);
    // A kill merely sends the signal. Waiting makes sure the child has ended before the next guard
    // tries the folder.
    int status = 0;
    ::waitpid(child, &status, 0);
    FolderLockGuard next;
    EXPECT_FALSE(next.isAnotherInstanceRunning(plant));
    EXPECT_TRUE(fs::is_empty(plant / "MOLVA"));
}

}  // namespace
}  // namespace platform
