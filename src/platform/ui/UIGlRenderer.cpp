/*
 * Uploads a frame's vertices in one go and draws them batch by batch, in list order, so later
 * quads cover earlier ones. Shaders and buffers are made on the first Draw, and textures are
 * uploaded when a batch first needs them and then found again by id. Two flags steer this: ready
 * means the GL objects exist, failed stops further attempts until Release. Both Draw and Release
 * need the right context to be current.
 */
#include "platform/ui/UIGlRenderer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/detail/GlHelpers.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

namespace {

// Both stages follow the target's version line (desktop GLSL 3.30 or GLSL ES 3.00).
constexpr const char* VertexShader = R"(
layout(location = 0) in vec2 aPosition;  // screen pixels, origin bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

struct UIGlRenderer::Impl {
    struct GpuTexture {
        uint64_t id;
        // Weak, so that the cache does not keep a texture alive; once it expires, the GL copy can
        // go.
        std::weak_ptr<const Texture> source;
        GLuint name;
    };

    bool ready = false;
    bool failed = false;  // reported once per context
    GLuint program = 0;
    GLint screenSize = -1;
    GLint textureUnit = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::vector<GpuTexture> textures;

    bool Init() {
        std::string error;
        const std::string vertex = std::string(detail::ShaderVersionLine) + VertexShader;
        const std::string fragment = std::string(detail::ShaderVersionLine) + FragmentShader;
        program = detail::LinkProgram(vertex.c_str(), fragment.c_str(), error);
        // Failing here leaves nothing to free, as the vertex array and buffer are made only after
        // the program links.
        if (program == 0) {
            Log::Error("[UIGlRenderer] {0}", error);
            return false;
        }
        screenSize = glGetUniformLocation(program, "uScreenSize");
        textureUnit = glGetUniformLocation(program, "uTexture");

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The attribute numbers match the layout locations in the vertex shader. The calls act on
        // the vertex array and buffer bound just above, and the vertex array remembers them for
        // each later Draw.
        detail::FloatAttribute(0, 2, sizeof(UIVertex), offsetof(UIVertex, position));
        detail::FloatAttribute(1, 2, sizeof(UIVertex), offsetof(UIVertex, uv));
        detail::FloatAttribute(2, 4, sizeof(UIVertex), offsetof(UIVertex, color));
        glBindVertexArray(0);
        return true;
    }

    void Release() {
        // Reset even when nothing was made, so that the next Draw tries again after a failed
        // start.
        failed = false;
        if (!ready) {
            return;  // nothing was made, and there may be no context to call into
        }
        for (const GpuTexture& t : textures) {
            glDeleteTextures(1, &t.name);
        }
        textures.clear();
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
        // Back to the starting values, so that Init can run again in a new context.
        program = vao = vbo = 0;
        screenSize = textureUnit = -1;
        ready = false;
    }

    // Returns the GL name for a texture, uploading it on first use. The match is by id, so the
    // same id keeps its first upload for as long as the entry lives.
    GLuint Upload(const std::shared_ptr<const Texture>& texture) {
        for (const GpuTexture& t : textures) {
            if (t.id == texture->Id()) {
                return t.name;
            }
        }
        const GLuint name = detail::UploadTexture(*texture, GL_CLAMP_TO_EDGE);
        textures.push_back({texture->Id(), texture, name});
        return name;
    }

    void ReleaseUnused() {
        std::erase_if(textures, [](const GpuTexture& t) {
            if (!t.source.expired()) {
                return false;
            }
            // The GL texture is deleted before its entry goes, since the entry holds the only
            // record of the name.
            glDeleteTextures(1, &t.name);
            return true;
        });
    }

    void Draw(const UIDrawList& list) {
        if (failed) {
            return;
        }
        if (!ready) {
            ready = Init();
            if (!ready) {
                // Without this the shaders would be built and the error logged again on every
                // frame.
                failed = true;
                return;
            }
        }
        // Comes before the early return, so that textures are freed even when the UI is empty.
        // Those in this list are held by its batches and cannot expire here.
        ReleaseUnused();
        // The vertex shader divides by the screen size, so a size of zero must not get through.
        if (list.Batches().empty() || list.screenWidth <= 0 || list.screenHeight <= 0) {
            return;
        }
        glViewport(0, 0, list.screenWidth, list.screenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        // Colour blends by the source's alpha, while alpha has its own factors so that an opaque
        // target stays opaque: drawing 0.25 over 1 gives 0.25 + 1 * 0.75 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        // Lets the shader map pixels to clip space: x 600 on a screen 800 wide becomes 600 / 800 *
        // 2 - 1 = 0.5.
        glUniform2f(screenSize, static_cast<float>(list.screenWidth),
                    static_cast<float>(list.screenHeight));
        glUniform1i(textureUnit, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Replaces the buffer's whole contents on each draw, so nothing carries over from the
        // previous frame.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UIVertex)),
                     list.Vertices().data(), GL_STREAM_DRAW);
        for (const UIDrawList::Batch& batch : list.Batches()) {
            glBindTexture(GL_TEXTURE_2D, Upload(batch.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
        // Vertex array, program and blending are put back; the depth, cull and scissor tests stay
        // off, so later drawing that needs them must enable them itself.
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
        if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
            Log::Error("[UIGlRenderer] GL error 0x{0:x} while drawing the UI", status);
        }
    }
};

UIGlRenderer::UIGlRenderer() : _impl(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr can only delete Impl where its full type is known.
UIGlRenderer::~UIGlRenderer() = default;

void UIGlRenderer::Draw(const UIDrawList& list) {
    _impl->Draw(list);
}

void UIGlRenderer::Release() {
    _impl->Release();
}

}  // namespace platform
