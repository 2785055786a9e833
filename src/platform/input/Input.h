#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/MouseButton.h"
#include "platform/math/Vector3.h"

namespace platform {

// Game code's questions to the input subsystem of the running engine (see InputSystem for the
// rules). Without a running engine every answer is "nothing pressed" at (0, 0).
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // went down in this frame
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    // The primary pointer in screen pixels (origin bottom-left, y up).
    static Vector2 PointerPosition();
    static int TouchCount();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace platform
