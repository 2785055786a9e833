#include "platform/files/BoundedFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/SpecialFiles.h"
#include "platform/files/TemporaryDirectory.h"

namespace {

using platform::BoundedFileReader;
using platform::FileProblem;
using testing_support::TemporaryDirectory;

TEST(BoundedFileReader, ReadsRegularFilesUpToItsLimitAndRefusesTheRestWithOneLine) {
    TemporaryDirectory directory;
    testing_support::WriteFile(directory.File("ten"), "0123456789");
    testing_support::WriteFile(directory.File("empty"), "");
    std::filesystem::create_directory(directory.File("folder"));
    std::filesystem::create_symlink(directory.File("ten"), directory.File("link"));
    struct Case {
        const char* name;
        std::size_t limit;
        FileProblem problem;
        const char* says;  // the bytes when read, else part of the reason
    };
    const std::vector<Case> cases{
        {"ten", 10, FileProblem::None, "0123456789"},
        {"empty", 0, FileProblem::None, ""},
        {"link", 10, FileProblem::None, "0123456789"},  // a link made on purpose is followed
        {"ten", 9, FileProblem::TooLarge, "it is 10 bytes, more than the 9 it may have"},
        {"missing", 10, FileProblem::Missing, "No such file"},
        {"folder", 10, FileProblem::NotRegular, "it is a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        const std::string path = directory.File(c.name);
        const BoundedFileReader::Result result = BoundedFileReader::Read(path, c.limit);
        EXPECT_EQ(result.problem, c.problem) << c.name;
        if (c.problem == FileProblem::None) {
            EXPECT_TRUE(result) << c.name;
            EXPECT_EQ(result.bytes, c.says) << c.name;
            EXPECT_EQ(result.error, "") << c.name;
        } else {
            EXPECT_FALSE(result) << c.name;
            EXPECT_NE(result.reason.find(c.says), std::string::npos)
                << c.name << ": " << result.reason;
            EXPECT_EQ(result.error, "cannot read \"" + path + "\": " + result.reason) << c.name;
        }
    }
}

// A named pipe would hold an ordinary open for ever, and a link to /dev/zero would be read
// until memory runs out: both are refused at once, with what they are.
TEST(BoundedFileReader, NeverWaitsForAPipeNorReadsADeviceWithoutEnd) {
    TemporaryDirectory directory;
    const std::string pipe = directory.File("level8.json");
    const std::string zero = directory.File("level7.json");
    if (!testing_support::MakeNamedPipe(pipe) || !testing_support::LinkToZeroDevice(zero)) {
        GTEST_SKIP() << "no named pipes or /dev/zero here";
    }
    const BoundedFileReader::Result fromPipe = BoundedFileReader::Read(pipe, 1024);
    EXPECT_EQ(fromPipe.problem, FileProblem::NotRegular);
    EXPECT_EQ(fromPipe.reason, "it is a named pipe (FIFO), not a regular file");
    const BoundedFileReader::Result fromZero = BoundedFileReader::Read(zero, 1024);
    EXPECT_EQ(fromZero.problem, FileProblem::NotRegular);
    EXPECT_EQ(fromZero.reason, "it is a character device, not a regular file");
}

// Files whose size says nothing of their content (the system's own, which say 0) are read for
// what they hold, and still no further than the limit.
TEST(BoundedFileReader, AFileHoldingMoreThanItsSizeSaysIsStillCutAtTheLimit) {
    const std::string status = "/proc/self/status";
    std::error_code error;
    if (!std::filesystem::is_regular_file(status, error) ||
        std::filesystem::file_size(status, error) != 0) {
        GTEST_SKIP() << "no file here whose size understates its content";
    }
    const BoundedFileReader::Result whole = BoundedFileReader::Read(status, 1 << 20);
    ASSERT_TRUE(whole) << whole.error;
    EXPECT_NE(whole.bytes.find("Name:"), std::string::npos);
    const BoundedFileReader::Result cut = BoundedFileReader::Read(status, 16);
    EXPECT_EQ(cut.problem, FileProblem::TooLarge);
    EXPECT_EQ(cut.reason, "it holds more than the 16 bytes it may have");
}

}  // namespace
