/*
 * Scales SDL positions to drawable pixels and turns the y axis over, without keeping any state.
 */
#include "platform/input/SdlCoordinates.h"

#include <algorithm>

namespace platform {

// With an 800x600 window and a 1600x1200 drawable, point (10, 599) becomes pixel (20, 1).
Vector2 SdlCoordinates::MouseToScreen(float x, float y, int windowWidth, int windowHeight,
                                      int drawableWidth, int drawableHeight) {
    // A window without size would divide by zero, so the scale stays 1.
    const float scaleX = windowWidth > 0
                             ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth)
                             : 1.0f;
    const float scaleY = windowHeight > 0
                             ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight)
                             : 1.0f;
    return {x * scaleX, static_cast<float>(drawableHeight - 1) - y * scaleY};
}

Vector2 SdlCoordinates::FingerToScreen(float x, float y, int drawableWidth, int drawableHeight) {
    // Fraction 1 maps to the last pixel, not one past it; an empty drawable gives 0.
    const float maxX = static_cast<float>(std::max(drawableWidth - 1, 0));
    const float maxY = static_cast<float>(std::max(drawableHeight - 1, 0));
    return {std::clamp(x, 0.0f, 1.0f) * maxX, (1.0f - std::clamp(y, 0.0f, 1.0f)) * maxY};
}

}  // namespace platform
