#pragma once

namespace platform {

// Which backend the render system draws with.
enum class RenderMode : int {
    Headless,   // no window and no GL: cameras cull and notify, nothing is drawn
    Offscreen,  // GL into an image in memory (software Mesa where there is no GPU or display)
    Windowed,   // GL into an SDL window
};

}  // namespace platform
