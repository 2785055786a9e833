#pragma once

namespace platform {

// Mouse buttons by their conventional numbers, as Input's mouse queries take them.
enum class MouseButton : int {
    Left = 0,
    Right = 1,
    Middle = 2,
};

inline constexpr int MouseButtonCount = 3;

}  // namespace platform
