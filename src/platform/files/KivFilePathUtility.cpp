/*
 * Forwards the call, so both classes give the same kept answer.
 */
#include "platform/files/KivFilePathUtility.h"

#include "platform/files/KivAndroidFilePathUtility.h"

namespace platform {

std::optional<std::string> KivFilePathUtility::internalFilesPath() {
    return KivAndroidFilePathUtility::internalFilesPath();
}

}  // namespace platform
