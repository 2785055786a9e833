#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/FrameDrawList.h"

namespace platform {

// Draws frames that the render system has culled and batched. A headless render system has no
// backend at all.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void Draw(const FrameDrawList& frame) = 0;
    // After Draw: binds the frame's target again with the whole screen as viewport and no
    // scissor, so that an overlay draws over the frame just drawn whatever the one before it
    // left bound. Other state is left as it is.
    virtual void BeginOverlay() = 0;
    // The last drawn frame as RGBA bytes, rows from the top of the image; false when it cannot
    // be read back.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace platform
