#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

// Draws frames with OpenGL 3.3 core (shaders that also compile as GLSL ES 3.00 once their
// version line is swapped). Meshes and textures are uploaded on first use and released when
// they are gone; each batch is one instanced draw call. Needs a current GL context for its
// whole life.
class GlRenderBackend final : public RenderBackend {
public:
    enum class Target : int {
        DefaultFramebuffer,  // the window's
        Image,               // a framebuffer object of its own (offscreen)
    };

    // Null, with the reason in `error`, when the context lacks what it needs. For Target::Image
    // the image is width × height pixels.
    static std::unique_ptr<GlRenderBackend> Create(Target target, int width, int height,
                                                   std::string& error);
    ~GlRenderBackend() override;

    void Draw(const FrameDrawList& frame) override;
    void BeginOverlay() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
