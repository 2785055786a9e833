#pragma once

#include <string>

#include "platform/files/FileSystem.h"
#include "platform/files/KivAndroidFilePathUtility.h"
#include "platform/files/KivAndroidFilePathUtilityTestAccess.h"
#include "platform/files/TemporaryDirectory.h"

namespace testing_support {

// Makes a fresh temporary directory the game's internal files directory for one test, and
// forgets it (and the path the game cached) afterwards.
class ScopedDataDirectory {
public:
    ScopedDataDirectory() {
        platform::FileSystem::SetDataDirectoryOverride(_directory.Path().string());
        platform::KivAndroidFilePathUtilityTestAccess::ForgetPath();
    }
    ~ScopedDataDirectory() {
        platform::FileSystem::SetDataDirectoryOverride("");
        platform::KivAndroidFilePathUtilityTestAccess::ForgetPath();
    }
    ScopedDataDirectory(const ScopedDataDirectory&) = delete;
    ScopedDataDirectory& operator=(const ScopedDataDirectory&) = delete;

    std::string Path() const { return _directory.Path().string(); }
    std::string File(std::string_view name) const { return _directory.File(name); }

private:
    TemporaryDirectory _directory;
};

}  // namespace testing_support
