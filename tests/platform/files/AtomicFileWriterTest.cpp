/*
 * Checks that an atomic write either replaces its target whole or leaves it as it was. Some tests
 * drive AtomicFileWriter step by step, others go through FileSystem::WriteFileAtomically, and both
 * are judged by their result and by what is on disk. The fixture works out the temporary file's
 * path from the target's, so a test can look into that file during a write and see that it is gone
 * afterwards.
 */
#include "platform/files/AtomicFileWriter.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/FileSystem.h"
#include "platform/files/TemporaryDirectory.h"

namespace platform {
namespace {

using testing_support::ReadFile;
using testing_support::TemporaryDirectory;
using testing_support::WriteFile;

class FileSystemAtomicWrite : public ::testing::Test {
protected:
    TemporaryDirectory _directory;
    const std::string _path = _directory.File("record.sv");
    // Built from _path, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string _temporary = AtomicFileWriter::TemporaryPath(_path);
};

TEST_F(FileSystemAtomicWrite, NewContentReplacesALongerFileExactly) {
    WriteFile(_path, std::string(500, 'o'));
    // The length is passed because the text holds a zero byte: 3 + 1 + 7 = 11 bytes, where a plain
    // C string would stop after "new".
    ASSERT_TRUE(FileSystem::WriteFileAtomically(_path, std::string("new\0content", 11)));
    EXPECT_EQ(ReadFile(_path), std::string("new\0content", 11));
    EXPECT_FALSE(std::filesystem::exists(_temporary));

    ASSERT_TRUE(FileSystem::WriteFileAtomically(_path, ""));
    EXPECT_TRUE(std::filesystem::exists(_path));
    EXPECT_EQ(std::filesystem::file_size(_path), 0u);
}

TEST_F(FileSystemAtomicWrite, TargetKeepsItsContentUntilCommit) {
    WriteFile(_path, "old");
    {
        AtomicFileWriter writer(_path);
        ASSERT_TRUE(writer.Write("new"));
        EXPECT_EQ(ReadFile(_temporary), "new");
        EXPECT_EQ(ReadFile(_path), "old");
    }
    // Abandoned without Commit: the target is as it was and nothing is left beside it.
    EXPECT_EQ(ReadFile(_path), "old");
    EXPECT_FALSE(std::filesystem::exists(_temporary));

    AtomicFileWriter writer(_path);
    EXPECT_FALSE(writer.Commit());  // nothing written yet
    EXPECT_EQ(ReadFile(_path), "old");
}

TEST_F(FileSystemAtomicWrite, ALeftOverTemporaryFileIsReplaced) {
    // Longer than the new content, so leftover bytes would show if the file were written over
    // without being emptied.
    WriteFile(_temporary, std::string(100, 'x'));
    ASSERT_TRUE(FileSystem::WriteFileAtomically(_path, "fresh"));
    EXPECT_EQ(ReadFile(_path), "fresh");
    EXPECT_FALSE(std::filesystem::exists(_temporary));
}

TEST_F(FileSystemAtomicWrite, FailuresLeaveNothingBehind) {
    // No such directory.
    const std::string nowhere = _directory.File("missing/record.sv");
    EXPECT_FALSE(FileSystem::WriteFileAtomically(nowhere, "x"));
    EXPECT_FALSE(std::filesystem::exists(_directory.File("missing")));

    // The rename fails: the target is a directory that is not empty.
    std::filesystem::create_directories(_path + "/inside");
    EXPECT_FALSE(FileSystem::WriteFileAtomically(_path, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(_path + "/inside"));
    EXPECT_FALSE(std::filesystem::exists(_temporary));
}

}  // namespace
}  // namespace platform
