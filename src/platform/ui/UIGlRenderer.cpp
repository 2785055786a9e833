#include "platform/ui/UIGlRenderer.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

namespace {

// Written to compile as GLSL ES 3.00 as well once the version line is swapped.
constexpr const char* VertexShader = R"(#version 330 core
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

constexpr const char* FragmentShader = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error("[UIGlRenderer] shader does not compile: {0}", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The context current on this thread, whichever API made it.
const void* CurrentContext() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (const void* context = SDL_GL_GetCurrentContext()) {
            return context;
        }
    }
    return epoxy_has_egl() ? eglGetCurrentContext() : nullptr;
}

}  // namespace

struct UIGlRenderer::Impl {
    struct GpuTexture {
        uint64_t id;
        std::weak_ptr<const Texture> source;
        GLuint name;
    };

    const void* context = nullptr;
    bool ready = false;
    bool failed = false;  // reported once per context
    GLuint program = 0;
    GLint screenSize = -1;
    GLint textureUnit = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::vector<GpuTexture> textures;

    ~Impl() {
        // Only while the context that owns them is still current; otherwise they went with it.
        if (ready && CurrentContext() == context) {
            for (const GpuTexture& t : textures) {
                glDeleteTextures(1, &t.name);
            }
            glDeleteBuffers(1, &vbo);
            glDeleteVertexArrays(1, &vao);
            glDeleteProgram(program);
        }
    }

    bool Init() {
        const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexShader);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentShader);
        if (vertex == 0 || fragment == 0) {
            return false;
        }
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            Log::Error("[UIGlRenderer] shader program does not link");
            return false;
        }
        screenSize = glGetUniformLocation(program, "uScreenSize");
        textureUnit = glGetUniformLocation(program, "uTexture");

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(UIVertex, color)));
        glBindVertexArray(0);
        return true;
    }

    // A context other than the one the objects were made in: they are not ours to touch.
    void Adopt(const void* current) {
        if (current == context) {
            return;
        }
        context = current;
        ready = false;
        failed = false;
        program = vao = vbo = 0;
        screenSize = textureUnit = -1;
        textures.clear();
    }

    GLuint Upload(const std::shared_ptr<const Texture>& texture) {
        for (const GpuTexture& t : textures) {
            if (t.id == texture->Id()) {
                return t.name;
            }
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        textures.push_back({texture->Id(), texture, name});
        return name;
    }

    void ReleaseUnused() {
        std::erase_if(textures, [](const GpuTexture& t) {
            if (!t.source.expired()) {
                return false;
            }
            glDeleteTextures(1, &t.name);
            return true;
        });
    }

    void Draw(const UIDrawList& list) {
        Adopt(CurrentContext());
        if (context == nullptr || failed) {
            return;
        }
        if (!ready) {
            ready = Init();
            if (!ready) {
                failed = true;
                return;
            }
        }
        ReleaseUnused();
        if (list.Batches().empty() || list.screenWidth <= 0 || list.screenHeight <= 0) {
            return;
        }
        glViewport(0, 0, list.screenWidth, list.screenHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(screenSize, static_cast<float>(list.screenWidth),
                    static_cast<float>(list.screenHeight));
        glUniform1i(textureUnit, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UIVertex)),
                     list.Vertices().data(), GL_STREAM_DRAW);
        for (const UIDrawList::Batch& batch : list.Batches()) {
            glBindTexture(GL_TEXTURE_2D, Upload(batch.texture));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_BLEND);
        if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
            Log::Error("[UIGlRenderer] GL error 0x{0:x} while drawing the UI", status);
        }
    }
};

UIGlRenderer::UIGlRenderer() : _impl(std::make_unique<Impl>()) {}

UIGlRenderer::~UIGlRenderer() = default;

void UIGlRenderer::Draw(const UIDrawList& list) {
    _impl->Draw(list);
}

}  // namespace platform
