/*
 * Defines flags that combine with | and are tested with HasFlag.
 */
#pragma once

#include <cstdint>

namespace platform {

// What a camera renders besides its colour image, as bit flags.
enum class DepthTextureMode : uint32_t {
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    // Needs every bit of `flag`: mode 1 does not have flag 3 (Depth | DepthNormals), but mode 3
    // has flag 1. Asking for None gives false.
    return (mode & flag) == flag && flag != DepthTextureMode::None;
}

}  // namespace platform
