#pragma once

#include <memory>

namespace platform {

class UIDrawList;

// Draws a UI draw list with OpenGL 3.3 core over whatever the current framebuffer holds:
// alpha-blended, no depth, the whole screen as viewport. Textures (glyph atlases, images) are
// uploaded once and released when the last owner lets them go. Needs the GL context that is
// current at each Draw; it notices when that context is a new one and starts over in it.
class UIGlRenderer {
public:
    UIGlRenderer();
    ~UIGlRenderer();
    UIGlRenderer(const UIGlRenderer&) = delete;
    UIGlRenderer& operator=(const UIGlRenderer&) = delete;

    void Draw(const UIDrawList& list);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
