/*
 * Checks which directory the game is given for its files, and how long that answer lasts.
 * FileSystem::InternalFilesDirectory works it out from the override or, without one, from
 * XDG_DATA_HOME, and creates it; KivFilePathUtility keeps the first answer it gets in state shared
 * with KivAndroidFilePathUtility. The override and the kept path both outlive a test, so the
 * fixture clears them.
 */
#include "platform/files/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/KivAndroidFilePathUtility.h"
#include "platform/files/KivAndroidFilePathUtilityTestAccess.h"
#include "platform/files/KivFilePathUtility.h"
#include "platform/files/TemporaryDirectory.h"

namespace platform {
namespace {

using testing_support::TemporaryDirectory;

class FileSystemDirectory : public ::testing::Test {
protected:
    void SetUp() override { KivAndroidFilePathUtilityTestAccess::ForgetPath(); }
    void TearDown() override {
        FileSystem::SetDataDirectoryOverride("");
        KivAndroidFilePathUtilityTestAccess::ForgetPath();
    }

    TemporaryDirectory _temporary;
};

TEST_F(FileSystemDirectory, OverrideIsCreatedAndGivenAbsoluteWithoutTrailingSeparator) {
    const std::filesystem::path wanted = _temporary.Path() / "a" / "b";
    FileSystem::SetDataDirectoryOverride(wanted.string() + "/");
    EXPECT_EQ(FileSystem::InternalFilesDirectory(), wanted.string());
    EXPECT_TRUE(std::filesystem::is_directory(wanted));

    // A relative name is taken from the working directory.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process: the answer is fetched while it is
    // changed, and it is put back before the check.
    std::filesystem::current_path(_temporary.Path());
    // The "./" is there to be removed: the result has to end in data/saves.
    FileSystem::SetDataDirectoryOverride("data/./saves");
    const std::optional<std::string> relative = FileSystem::InternalFilesDirectory();
    std::filesystem::current_path(before);
    EXPECT_EQ(relative, (_temporary.Path() / "data" / "saves").string());
}

TEST_F(FileSystemDirectory, WithoutOverrideItIsTheGamesPerUserDataDirectory) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, since setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved =
        previous ? std::optional(std::string(previous)) : std::nullopt;
    ::setenv("XDG_DATA_HOME", _temporary.Path().c_str(), 1);
    const std::optional<std::string> directory = FileSystem::InternalFilesDirectory();
    // A variable that was unset is restored as unset, not as empty.
    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(directory, (_temporary.Path() / "stormrunner").string());
    EXPECT_TRUE(std::filesystem::is_directory(_temporary.Path() / "stormrunner"));
}

TEST_F(FileSystemDirectory, ADirectoryThatCannotBeMadeIsNoAnswer) {
    testing_support::WriteFile(_temporary.File("plain-file"), "x");
    // A path below a regular file cannot be created by any user, so this fails even where
    // permissions are not enforced, as for root.
    FileSystem::SetDataDirectoryOverride(_temporary.File("plain-file") + "/saves");
    EXPECT_EQ(FileSystem::InternalFilesDirectory(), std::nullopt);
}

TEST_F(FileSystemDirectory, PathUtilityKeepsTheFirstAnswerButNotAMissingOne) {
    testing_support::WriteFile(_temporary.File("plain-file"), "x");
    FileSystem::SetDataDirectoryOverride(_temporary.File("plain-file") + "/saves");
    EXPECT_EQ(KivFilePathUtility::internalFilesPath(), std::nullopt);

    // The missing answer was not kept: the next read asks again and keeps what it gets.
    FileSystem::SetDataDirectoryOverride(_temporary.File("first"));
    EXPECT_EQ(KivFilePathUtility::internalFilesPath(), _temporary.File("first"));
    FileSystem::SetDataDirectoryOverride(_temporary.File("second"));
    EXPECT_EQ(KivFilePathUtility::internalFilesPath(), _temporary.File("first"));
    EXPECT_EQ(KivAndroidFilePathUtility::internalFilesPath(), _temporary.File("first"));
    // The kept path is returned without asking FileSystem again, which would have created this
    // directory.
    EXPECT_FALSE(std::filesystem::exists(_temporary.File("second")));
}

}  // namespace
}  // namespace platform
