/*
 * Keeps the first directory FileSystem gives, so an override set after that no longer changes the
 * answer here.
 */
#include "platform/files/KivAndroidFilePathUtility.h"

#include "platform/files/FileSystem.h"

namespace platform {

std::optional<std::string> KivAndroidFilePathUtility::_internalFilesPath;

std::optional<std::string> KivAndroidFilePathUtility::internalFilesPath() {
    if (!_internalFilesPath) {
        _internalFilesPath = FileSystem::InternalFilesDirectory();
    }
    return _internalFilesPath;
}

}  // namespace platform
