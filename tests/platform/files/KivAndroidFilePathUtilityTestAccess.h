#pragma once

#include "platform/files/KivAndroidFilePathUtility.h"

namespace platform {

// Lets a test start from a run in which the directory has not been asked for yet.
class KivAndroidFilePathUtilityTestAccess {
public:
    static void ForgetPath() { KivAndroidFilePathUtility::_internalFilesPath.reset(); }
};

}  // namespace platform
