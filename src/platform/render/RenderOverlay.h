#pragma once

namespace platform {

// Something drawn over the world in every frame that a GL backend draws (the UI, debug views),
// registered with RenderSystem::AddOverlay. Overlays draw in the order they were added, after
// every camera and before the frame is shown or read back.
class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;

    // Draws over the frame just drawn. The render system's GL context is current, the frame's
    // framebuffer is bound and the viewport covers the whole screen of width × height pixels;
    // any other GL state (blending, depth test, bound program) is the overlay's to set.
    virtual void DrawOverlay(int width, int height) = 0;
    // The render system's GL context is about to go (a new one replaces it, or the system is
    // destroyed), or this overlay is being removed while it lives: free every GL object made
    // in DrawOverlay now, while the context is current. A later DrawOverlay may come in a new
    // context and starts over.
    virtual void ReleaseGraphics() = 0;
};

}  // namespace platform
