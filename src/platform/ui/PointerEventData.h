#pragma once

#include "platform/math/Vector3.h"

namespace platform {

// What a UI element is told about a pointer event. Screen pixels, origin at the bottom-left.
struct PointerEventData {
    int pointerId = 0;            // -1 the mouse, 0 and up the fingers
    Vector2 position{0.0f};       // where the pointer is now
    Vector2 pressPosition{0.0f};  // where it went down
    Vector2 delta{0.0f};          // moved since its previous event
    bool dragging = false;        // a drag has begun for this press
};

}  // namespace platform
