#pragma once

#include <memory>

namespace platform {

class UIDrawList;

// Draws a UI draw list with OpenGL 3.3 core over whatever the bound framebuffer holds:
// alpha-blended, no depth, the whole screen as viewport. Its GL objects (program, buffers,
// uploaded glyph atlases and images) are made in the context current at the first Draw and
// stay tied to it: Release frees them in that context, and the next Draw starts over in
// whatever context is current then. Textures whose last owner let them go are freed as it
// draws.
class UIGlRenderer {
public:
    UIGlRenderer();
    // Touches no GL: call Release first while the context lives (a context that is gone took
    // its objects with it).
    ~UIGlRenderer();
    UIGlRenderer(const UIGlRenderer&) = delete;
    UIGlRenderer& operator=(const UIGlRenderer&) = delete;

    void Draw(const UIDrawList& list);
    // Frees every GL object; the context they were made in must be current. Nothing happens
    // when there are none.
    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
