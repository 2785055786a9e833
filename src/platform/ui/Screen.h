#pragma once

#include "platform/math/Rect.h"

namespace platform {

// The screen the running engine draws to: its size in pixels (the window's drawable area, the
// offscreen image, or the headless render size) and its safe area, the part of it that no
// notch, rounded corner or system bar covers. On the desktop the safe area is the whole screen
// unless insets are simulated. Without a running engine the screen is 0 × 0.
class Screen {
public:
    static int Width();
    static int Height();
    // In pixels, origin at the bottom-left, y up. Never larger than the screen; empty (width or
    // height 0) when the insets leave nothing.
    static Rect SafeArea();

    // Simulates a device's unsafe borders: pixels left out of the safe area at each edge, kept
    // for the running engine. Negative values count as 0.
    static void SetSafeAreaInsets(int left, int right, int top, int bottom);
};

}  // namespace platform
