#pragma once

namespace platform {

// The places in the frame where engine subsystems run; see Engine.h for the whole order.
enum class FramePhase : int {
    Input,      // platform events become pointer and key events; UI dispatch
    Physics,    // transforms synced, contacts found and dispatched
    Animation,  // animators advance
    Tween,      // tweens advance
    Render,     // cull, notify visible renderers, draw
};

}  // namespace platform
