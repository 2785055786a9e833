#pragma once

#include <functional>

#include "platform/render/FramePacer.h"

namespace platform {

// Drives the frames of a game on screen. `frame` runs once per frame until it returns false.
//
// On the desktop the calling thread loops here, sleeping until the pacer's next frame time. In a
// browser the page owns the loop: `frame` runs in the page's animation frames and Run does not
// return to its caller, whose stack is unwound and used again: `frame` owns what it uses, or
// reaches it on the heap, never through the callers' locals.
class DisplayLoop {
public:
    static void Run(FramePacer& pacer, std::function<bool()> frame);
};

}  // namespace platform
