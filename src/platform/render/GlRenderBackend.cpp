#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlHelpers.h"

namespace platform {

using detail::FloatAttribute;
using detail::LinkProgram;

namespace {

// [SECTION] Shaders. Written to compile as GLSL ES 3.00 as well once "#version 330 core" is
// replaced by "#version 300 es".

constexpr const char* LitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance; takes locations 3 to 6
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // xy: scale, zw: offset
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* LitFragmentShader = R"(#version 330 core
precision highp float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTexture, vUv) * uColor;
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse), albedo.a);
}
)";

constexpr const char* ParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* ParticleFragmentShader = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uMainTexture, vUv) * uColor * vColor;
}
)";

struct LitProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint textureTransform = -1;
    GLint mainTexture = -1;
    GLint color = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
};

struct ParticleProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint mainTexture = -1;
    GLint color = -1;
};

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint id = 0;
};

}  // namespace

// [SECTION] Backend state

struct GlRenderBackend::Impl {
    Target target = Target::DefaultFramebuffer;
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    LitProgram lit;
    ParticleProgram particle;
    GLuint instanceBuffer = 0;
    GLuint particleVao = 0;
    GLuint particleBuffer = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    bool drewFrame = false;
    int frameWidth = 0;  // of the last drawn frame's screen
    int frameHeight = 0;

    ~Impl() {
        for (auto& [id, mesh] : meshes) {
            ReleaseMesh(mesh);
        }
        for (auto& [id, texture] : textures) {
            glDeleteTextures(1, &texture.id);
        }
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &particleBuffer);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteProgram(lit.id);
        glDeleteProgram(particle.id);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
    }

    static void ReleaseMesh(GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }

    bool Init(std::string& error) {
        if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
            error = "the GL context is older than OpenGL 3.3";
            return false;
        }
        lit.id = LinkProgram(LitVertexShader, LitFragmentShader, error);
        particle.id = LinkProgram(ParticleVertexShader, ParticleFragmentShader, error);
        if (lit.id == 0 || particle.id == 0) {
            return false;
        }
        lit.viewProjection = glGetUniformLocation(lit.id, "uViewProjection");
        lit.textureTransform = glGetUniformLocation(lit.id, "uTextureTransform");
        lit.mainTexture = glGetUniformLocation(lit.id, "uMainTexture");
        lit.color = glGetUniformLocation(lit.id, "uColor");
        lit.lightDirection = glGetUniformLocation(lit.id, "uLightDirection");
        lit.lightColor = glGetUniformLocation(lit.id, "uLightColor");
        lit.ambient = glGetUniformLocation(lit.id, "uAmbient");
        particle.viewProjection = glGetUniformLocation(particle.id, "uViewProjection");
        particle.mainTexture = glGetUniformLocation(particle.id, "uMainTexture");
        particle.color = glGetUniformLocation(particle.id, "uColor");

        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleBuffer);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        using V = FrameDrawList::ParticleVertex;
        FloatAttribute(0, 3, sizeof(V), offsetof(V, position));
        FloatAttribute(1, 2, sizeof(V), offsetof(V, uv));
        FloatAttribute(2, 4, sizeof(V), offsetof(V, color));
        glBindVertexArray(0);

        if (target == Target::Image) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      colorBuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depthBuffer);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                error = "the offscreen framebuffer is incomplete";
                return false;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        if (glGetError() != GL_NO_ERROR) {
            error = "GL reported an error while setting up";
            return false;
        }
        return true;
    }

    GpuMesh& Upload(const Mesh& mesh) {
        auto found = meshes.find(mesh.Id());
        if (found != meshes.end()) {
            return found->second;
        }
        GpuMesh gpu;
        gpu.source = mesh.weak_from_this();
        gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        using V = Mesh::Vertex;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(V)),
                     mesh.Vertices().data(), GL_STATIC_DRAW);
        FloatAttribute(0, 3, sizeof(V), offsetof(V, position));
        FloatAttribute(1, 3, sizeof(V), offsetof(V, normal));
        FloatAttribute(2, 2, sizeof(V), offsetof(V, uv));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        // The model matrix columns step per instance; Draw points them at the batch's
        // matrices in the instance buffer.
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribDivisor(3 + column, 1);
        }
        glBindVertexArray(0);
        return meshes.emplace(mesh.Id(), gpu).first->second;
    }

    GLuint Upload(const Texture& texture) {
        auto found = textures.find(texture.Id());
        if (found != textures.end()) {
            return found->second.id;
        }
        GpuTexture gpu;
        gpu.source = texture.weak_from_this();
        gpu.id = detail::UploadTexture(texture, GL_REPEAT);
        textures.emplace(texture.Id(), gpu);
        return gpu.id;
    }

    void BindTexture(const Material& material, const std::shared_ptr<const Texture>& fallback) {
        const std::shared_ptr<const Texture>& texture =
            material.MainTexture() ? material.MainTexture() : fallback;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*texture));
    }

    // Drops the uploads of meshes and textures that nobody holds any more.
    void ReleaseUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                ReleaseMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawView(const FrameDrawList& frame, const FrameDrawList::View& view) {
        const auto x = static_cast<GLint>(std::lround(view.pixelRect.x));
        const auto y = static_cast<GLint>(std::lround(view.pixelRect.y));
        const auto w = static_cast<GLsizei>(std::lround(view.pixelRect.width));
        const auto h = static_cast<GLsizei>(std::lround(view.pixelRect.height));
        if (w <= 0 || h <= 0) {
            return;
        }
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glUseProgram(lit.id);
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3f(lit.lightDirection, frame.lightDirection.x, frame.lightDirection.y,
                    frame.lightDirection.z);
        glUniform3f(lit.lightColor, frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(lit.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform1i(lit.mainTexture, 0);
        for (const FrameDrawList::Batch& batch : view.batches) {
            const GpuMesh& mesh = Upload(*batch.mesh);
            const Material& material = *batch.material;
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            const std::size_t base = batch.firstInstance * sizeof(glm::mat4);
            for (GLuint column = 0; column < 4; ++column) {
                FloatAttribute(3 + column, 4, sizeof(glm::mat4), base + column * sizeof(glm::vec4));
            }
            const Color& c = material.MainColor();
            glUniform4f(lit.color, c.r, c.g, c.b, c.a);
            const Vector2& scale = material.MainTextureScale();
            const Vector2& offset = material.MainTextureOffset();
            glUniform4f(lit.textureTransform, scale.x, scale.y, offset.x, offset.y);
            BindTexture(material, Texture::White());
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.instanceCount));
        }

        if (!view.particles.empty()) {
            // Blended over the opaque image; they test depth but do not write it, so they do
            // not hide one another.
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glUseProgram(particle.id);
            glUniformMatrix4fv(particle.viewProjection, 1, GL_FALSE,
                               glm::value_ptr(view.viewProjection));
            glUniform1i(particle.mainTexture, 0);
            glBindVertexArray(particleVao);
            for (const FrameDrawList::ParticleBatch& batch : view.particles) {
                const Color& c = batch.material->MainColor();
                glUniform4f(particle.color, c.r, c.g, c.b, c.a);
                BindTexture(*batch.material, Texture::SoftDot());
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                             static_cast<GLsizei>(batch.vertexCount));
            }
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }
};

// [SECTION] Public face

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Target target, int width, int height,
                                                         std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->target = target;
    impl->width = width;
    impl->height = height;
    if (target == Target::Image && (width <= 0 || height <= 0)) {
        error = "the offscreen image needs a positive size";
        return nullptr;
    }
    if (!impl->Init(error)) {
        return nullptr;
    }
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Draw(const FrameDrawList& frame) {
    Impl& gl = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);  // see Mesh.h: front faces run clockwise on screen
    glCullFace(GL_BACK);

    glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.instances.size() * sizeof(glm::mat4)),
                 frame.instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, gl.particleBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.particleVertices.size() *
                                         sizeof(FrameDrawList::ParticleVertex)),
                 frame.particleVertices.data(), GL_STREAM_DRAW);

    if (frame.viewCount == 0) {
        // No camera: the screen shows black rather than whatever the last frame left.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < frame.viewCount; ++i) {
        gl.DrawView(frame, frame.views[i]);
    }
    glUseProgram(0);
    gl.ReleaseUnused();
    gl.drewFrame = true;
    gl.frameWidth = frame.width;
    gl.frameHeight = frame.height;
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        Log::Error("[GlRenderBackend] GL error 0x{0:x} while drawing a frame", status);
    }
}

void GlRenderBackend::BeginOverlay() {
    const Impl& gl = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, gl.frameWidth, gl.frameHeight);
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& gl = *_impl;
    if (gl.target != Target::Image || !gl.drewFrame) {
        return false;
    }
    width = gl.width;
    height = gl.height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one; images start at the top.
    std::vector<uint8_t> swap(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
