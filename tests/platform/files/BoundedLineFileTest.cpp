#include "platform/files/BoundedLineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"

namespace {

using platform::BoundedLineFile;
using testing_support::ReadFile;
using testing_support::TemporaryDirectory;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines "event N" for N from `first` to `last`.
std::vector<std::string> Events(int first, int last) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n) {
        lines.push_back(fmt::format("event {0:02}", n));
    }
    return lines;
}

// Each line is nine bytes with its newline: a limit of 100 holds eleven, and a line that
// would pass it keeps the newest that fit in 75 bytes with it (eight).
TEST(BoundedLineFile, KeepsItsNewestWholeLinesWithinItsLimit) {
    TemporaryDirectory directory;
    const std::string path = directory.File("queue.jsonl");
    const BoundedLineFile file(path, 100);
    for (int n = 0; n < 40; ++n) {
        std::string error;
        ASSERT_TRUE(file.Append(fmt::format("event {0:02}", n), error)) << error;
        const std::string content = ReadFile(path);
        ASSERT_LE(content.size(), 100u) << "after event " << n;
        if (n == 10) {
            EXPECT_EQ(Lines(content), Events(0, 10)) << "not yet at the limit";
        }
        if (n == 11) {
            EXPECT_EQ(Lines(content), Events(4, 11)) << "the oldest dropped";
        }
    }
    EXPECT_EQ(Lines(ReadFile(path)), Events(32, 39));
}

// A queue an older game let grow keeps only its newest whole lines, read from its end.
TEST(BoundedLineFile, AFileAlreadyBeyondTheLimitKeepsItsTail) {
    TemporaryDirectory directory;
    const std::string path = directory.File("queue.jsonl");
    std::string old;
    for (int n = 0; n < 1000; ++n) {
        old += fmt::format("event {0:02}\n", n % 100);
    }
    testing_support::WriteFile(path, old);
    std::string error;
    ASSERT_TRUE(BoundedLineFile(path, 100).Append("newest", error)) << error;
    std::vector<std::string> expected = Events(93, 99);
    expected.push_back("newest");
    EXPECT_EQ(Lines(ReadFile(path)), expected);
}

TEST(BoundedLineFile, FollowsALinkToARegularFileAndKeepsTheLink) {
    TemporaryDirectory directory;
    const std::string real = directory.File("real.jsonl");
    const std::string link = directory.File("queue.jsonl");
    testing_support::WriteFile(real, "");
    std::filesystem::create_symlink(real, link);
    const BoundedLineFile file(link, 30);
    for (int n = 0; n < 5; ++n) {
        std::string error;
        ASSERT_TRUE(file.Append(fmt::format("event {0:02}", n), error)) << error;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "rewritten behind the link";
    EXPECT_EQ(Lines(ReadFile(real)), Events(2, 4));
}

// Nothing waits and nothing is written: a pipe or a device in the file's place, or a line the
// file could never hold, is refused with one line that names the file and the reason.
TEST(BoundedLineFile, RefusesWhatItCannotHoldOrWhatIsNotARegularFile) {
    TemporaryDirectory directory;
    std::string error;
    EXPECT_FALSE(BoundedLineFile(directory.File("small"), 8).Append("12345678", error));
    EXPECT_EQ(error, "cannot write \"" + directory.File("small") +
                         "\": a line of 9 bytes is more than the 8 it may hold");
    EXPECT_FALSE(std::filesystem::exists(directory.File("small")));

    std::filesystem::create_directory(directory.File("folder"));
    EXPECT_FALSE(BoundedLineFile(directory.File("folder"), 100).Append("line", error));
    EXPECT_EQ(error, "cannot write \"" + directory.File("folder") +
                         "\": it is a directory, not a regular file");

    const std::string pipe = directory.File("pipe");
    const std::string zero = directory.File("zero");
    if (!testing_support::MakeNamedPipe(pipe) || !testing_support::LinkToZeroDevice(zero)) {
        GTEST_SKIP() << "no named pipes or /dev/zero here";
    }
    EXPECT_FALSE(BoundedLineFile(pipe, 100).Append("line", error));
    EXPECT_EQ(error,
              "cannot write \"" + pipe + "\": it is a named pipe (FIFO), not a regular file");
    EXPECT_FALSE(BoundedLineFile(zero, 100).Append("line", error));
    EXPECT_EQ(error, "cannot write \"" + zero + "\": it is a character device, not a regular file");
}

}  // namespace
