#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// Conversions from SDL's event coordinates (window points, y down) to screen pixels (drawable
// pixels, origin at the bottom-left, y up). The y axis is turned over here and nowhere else.
class SdlCoordinates {
public:
    // A mouse position in window points; the drawable may have more pixels than the window has
    // points (high-density screens). Pixel indices: the top-left point maps to (0, height - 1).
    static Vector2 MouseToScreen(float x, float y, int windowWidth, int windowHeight,
                                 int drawableWidth, int drawableHeight);
    // A finger position as fractions (0 to 1) of the window, y down.
    static Vector2 FingerToScreen(float x, float y, int drawableWidth, int drawableHeight);
};

}  // namespace platform
