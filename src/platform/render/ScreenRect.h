#pragma once

namespace platform {

// A rectangle on the screen with its origin at the bottom-left, y up: in pixels, or as fractions
// of the screen for a camera's viewport.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace platform
