#pragma once

#include <optional>
#include <string>

namespace platform {

// The internal files directory of the app, asked of the platform once per run. On Android this is
// the activity's files directory; on other platforms the directory FileSystem chooses.
class KivAndroidFilePathUtility {
public:
    // The absolute path, or nullopt while the platform gives none. The first answer that is not
    // null is kept for the rest of the run; a null one is not, so the next read asks again.
    static std::optional<std::string> internalFilesPath();

private:
    friend class KivAndroidFilePathUtilityTestAccess;

    static std::optional<std::string> _internalFilesPath;
};

}  // namespace platform
