#pragma once

#include <fstream>
#include <string>

namespace testing_support {

// The smallest valid level file: a 20-unit straight run to the goal on a bare ground.
inline constexpr const char* kBareLevelFile = R"({
  "format": 1,
  "ground": {"center": [0, 10], "size": [10, 30]},
  "path": [[0, 0], [0, 20]],
  "goal": {"center": [0, 18], "size": [4, 2]}
})";

inline void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace testing_support
