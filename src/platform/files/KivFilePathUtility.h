#pragma once

#include <optional>
#include <string>

namespace platform {

// Paths of the game's own files, the same call on every platform.
class KivFilePathUtility {
public:
    // The absolute path of the internal files directory (KivAndroidFilePathUtility); nullopt
    // while the platform gives none.
    static std::optional<std::string> internalFilesPath();
};

}  // namespace platform
