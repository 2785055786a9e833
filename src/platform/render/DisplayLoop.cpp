#include "platform/render/DisplayLoop.h"

#include <thread>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)

namespace {

std::function<bool()>& BrowserFrame() {
    static std::function<bool()> frame;
    return frame;
}

void RunBrowserFrame() {
    if (!BrowserFrame()()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void DisplayLoop::Run(FramePacer&, std::function<bool()> frame) {
    BrowserFrame() = std::move(frame);
    // 0: at the display's own rate (animation frames); 1: unwind the caller instead of
    // returning. The unwinding gives the callers' stack back for other calls, so `frame` must
    // own, or point to heap objects for, everything it uses.
    emscripten_set_main_loop(RunBrowserFrame, 0, 1);
}

#else

void DisplayLoop::Run(FramePacer& pacer, std::function<bool()> frame) {
    do {
        std::this_thread::sleep_until(pacer.NextFrameTime());
    } while (frame());
}

#endif

}  // namespace platform
