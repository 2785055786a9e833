#pragma once

#include <functional>

#include "platform/render/FramePacer.h"

namespace platform {

// Drives the frames of a game on screen. `frame` runs once per frame until it returns false.
//
// On the desktop the calling thread loops here, sleeping until the pacer's next frame time. In a
// browser the page owns the loop: `frame` runs in the page's animation frames and Run does not
// return to its caller (whose objects stay alive, as the page keeps running, for `frame` to
// use).
class DisplayLoop {
public:
    static void Run(FramePacer& pacer, std::function<bool()> frame);
};

}  // namespace platform
