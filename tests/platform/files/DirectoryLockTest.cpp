// One game at a time on a data directory: the lock excludes a second holder, in this process or
// another, and a holder that dies (a kill, a crash) leaves nothing held.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "platform/files/DirectoryLock.h"
#include "platform/files/TemporaryDirectory.h"

namespace platform {
namespace {

using EState = DirectoryLock::EState;

TEST(DirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the page lets one tab play; the browser has one game per store";
#endif
    testing_support::TemporaryDirectory directory;
    // Held in an optional so that reset() can release it in the middle of the test.
    std::optional<DirectoryLock> first(std::in_place, directory.Path().string());
    ASSERT_EQ(first->State(), EState::Held) << first->Reason();
    EXPECT_EQ(first->Path(), directory.File("stormrunner.lock"));
    // This second lock is a temporary that ends with the statement, so it does not affect the
    // checks after it.
    EXPECT_EQ(DirectoryLock(directory.Path().string()).State(), EState::InUse);
    first.reset();
    EXPECT_EQ(DirectoryLock(directory.Path().string()).State(), EState::Held);
    // The file outlasts the lock: its presence alone does not mean that the directory is in use.
    EXPECT_TRUE(std::filesystem::is_regular_file(directory.File("stormrunner.lock")));
}

TEST(DirectoryLock, AProcessKilledWhileHoldingItLeavesItFree) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "no processes in the browser";
#endif
    testing_support::TemporaryDirectory directory;
    // The child sends one byte through this pipe once it has tried the lock, so the parent does
    // not test the directory too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not leave this branch, or it would run the rest of the test as a second copy.
    // SIGKILL ends it with no destructor run.
    if (child == 0) {
        const DirectoryLock lock(directory.Path().string());
        const char held = lock.State() == EState::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();  // until killed, holding the lock
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // With the parent's write end closed, a child that dies early makes this read return 0 instead
    // of blocking.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DirectoryLock(directory.Path().string()).State(), EState::InUse);
    ::kill(child, SIGKILL);
    int status = 0;
    // kill() only sends the signal; waiting for the child's end makes sure its files are closed
    // before the lock is tried again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(DirectoryLock(directory.Path().string()).State(), EState::Held);
}

TEST(DirectoryLock, ADirectoryThatCannotHoldTheFileFailsWithTheReason) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's lock is the page's";
#endif
    testing_support::TemporaryDirectory directory;
    const DirectoryLock missing(directory.File("missing"));
    EXPECT_EQ(missing.State(), EState::Failed);
    EXPECT_EQ(missing.Reason(), "No such file or directory");
}

}  // namespace
}  // namespace platform
