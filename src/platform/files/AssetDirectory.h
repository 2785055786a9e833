#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where the game's asset folders are: an "assets" folder next to the executable (the build
// copies it there), else the source tree's, whose path is compiled in.
class AssetDirectory {
public:
    // The first existing "<assets>/<name>" folder of the two; empty when neither exists.
    static std::string Find(std::string_view name);
};

}  // namespace platform
