#pragma once

#include <cstdint>

#include "platform/input/PointerEvent.h"
#include "platform/math/Vector3.h"

namespace platform {

// One thing that reached the game's input in a frame, in the order it came: a device event
// (from the window or injected by tests and the autopilot) or an app lifecycle notice other than
// Quit. This is what a recording keeps and a playback feeds back (InputSystem::SetRecorder,
// SetPlayback).
struct InputEvent {
    enum class Kind : int { MouseMove, MouseButton, Touch, Key, Lifecycle };
    Kind kind = Kind::MouseMove;
    int code = 0;  // the mouse button, key or AppLifecycleEvent
    bool down = false;
    int64_t fingerId = 0;
    PointerEvent::Phase phase = PointerEvent::Phase::Move;
    Vector2 position{0.0f};
};

}  // namespace platform
