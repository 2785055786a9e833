#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// One step of one pointer (the left mouse button or a finger): what the UI event system works
// from. Positions are screen pixels with the origin at the bottom-left, y up.
struct PointerEvent {
    enum class Phase : int {
        Down,  // the button or finger went down
        Move,  // it moved (pressed or, for the mouse, hovering)
        Up,    // it was released
    };

    static constexpr int MousePointerId = -1;  // fingers are numbered from 0

    Phase phase = Phase::Move;
    int pointerId = MousePointerId;
    Vector2 position{0.0f};
};

}  // namespace platform
