/*
 * Draws a FrameDrawList with OpenGL, into the default framebuffer or into an offscreen image that
 * can be read back. Create links the programs and makes the shared buffers; Draw then fills those
 * buffers with the whole frame's matrices, particle vertices and discs, and renders each view from
 * ranges of them. Meshes and textures are uploaded when a draw first needs them, cached by id, and
 * dropped after a frame once their sources have expired. The GL context must be current for all of
 * it, destruction included.
 */
#include "platform/render/GlRenderBackend.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/GlApi.h"
#include "platform/render/detail/GlHelpers.h"
#include "platform/render/detail/WorldShaders.h"

namespace platform {

using detail::FloatAttribute;
using detail::LinkProgram;

namespace {

// Uniform locations of the programs; -1 where a program has no such uniform.
struct FogUniforms {
    GLint eye = -1;
    GLint color = -1;
    // SetFog writes start and end here, or 0 and 0 for no fog.
    GLint range = -1;
};

struct MeshProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint textureTransform = -1;
    GLint mainTexture = -1;
    GLint color = -1;
    GLint lit = -1;
    GLint additive = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    FogUniforms fog;
};

struct ParticleProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint mainTexture = -1;
    GLint color = -1;
    GLint additive = -1;
    FogUniforms fog;
};

struct SkyProgram {
    GLuint id = 0;
    GLint inverseViewProjection = -1;
    GLint topColor = -1;
    GLint horizonColor = -1;
    GLint groundColor = -1;
    GLint topElevation = -1;
};

// Has no colour or texture uniforms: what differs between discs arrives as per-instance
// attributes.
struct ShadowProgram {
    GLuint id = 0;
    GLint viewProjection = -1;
    FogUniforms fog;
};

// Links a world program under the target's version line.
GLuint LinkWorldProgram(const char* vertexBody, const char* fragmentBody, std::string& error) {
    const std::string vertex = detail::VertexSource(detail::ShaderVersionLine, vertexBody);
    const std::string fragment = detail::FragmentSource(detail::ShaderVersionLine, fragmentBody);
    return LinkProgram(vertex.c_str(), fragment.c_str(), error);
}

FogUniforms FindFogUniforms(GLuint program) {
    // The order must follow the fields of FogUniforms, which this list initialises by position.
    return {glGetUniformLocation(program, "uEye"), glGetUniformLocation(program, "uFogColor"),
            glGetUniformLocation(program, "uFogRange")};
}

// The fog as a program in use sees it; `fogged` false switches it off for one draw.
void SetFog(const FogUniforms& u, const FrameDrawList& frame, const FrameDrawList::View& view,
            bool fogged) {
    // glUniform calls act on the program in use, so the caller must already have bound the one `u`
    // was looked up in.
    glUniform3f(u.eye, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(u.color, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
    if (fogged && frame.fog.enabled) {
        glUniform2f(u.range, frame.fog.start, frame.fog.end);
    } else {
        // An end that is not beyond the start means no fog, so no separate switch is needed.
        glUniform2f(u.range, 0.0f, 0.0f);
    }
}

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

void SetRgb(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Blending for a material drawn over the opaque image.
void UseBlend(Material::Blend blend) {
    // The blend function stays set until changed, so callers choose it for each batch. Additive
    // adds the source times its alpha to the image: 0.5 at alpha 0.4 adds 0.2. Otherwise the two
    // are mixed, and the image keeps the remaining 0.6 of itself.
    glEnable(GL_BLEND);
    if (blend == Material::Blend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// The weak pointer lets the cache notice that a mesh is gone without keeping it alive. The GL
// names are plain integers that nothing frees by itself, so an entry must go through ReleaseMesh
// before it is erased.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// Follows the same rule as GpuMesh: delete `id` before erasing the entry.
struct GpuTexture {
    std::weak_ptr<const Texture> source;
    GLuint id = 0;
};

}  // namespace

// [SECTION] Backend state

struct GlRenderBackend::Impl {
    Target target = Target::DefaultFramebuffer;
    // The size of the offscreen image, used only with Target::Image; the screen's size comes with
    // each frame.
    int width = 0;
    int height = 0;
    // Stays 0 for Target::DefaultFramebuffer, and 0 is GL's name for that framebuffer, so binding
    // it works for both targets.
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    MeshProgram mesh;
    ParticleProgram particle;
    SkyProgram sky;
    ShadowProgram shadow;
    GLuint instanceBuffer = 0;
    GLuint particleVao = 0;
    GLuint particleBuffer = 0;
    GLuint shadowVao = 0;
    GLuint shadowBuffer = 0;
    GLuint emptyVao = 0;  // the sky needs no vertex data, but a draw needs a vertex array
    // An entry is found by id alone and never refreshed, so an id has to stand for the same
    // contents as long as the entry lives.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    // Keeps ReadPixels from handing out an image that nothing has been drawn into.
    bool drewFrame = false;
    int frameWidth = 0;  // of the last drawn frame's screen
    int frameHeight = 0;

    // Also runs when Init fails partway. Names not generated by then are still 0, which the
    // glDelete calls ignore.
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
        glDeleteBuffers(1, &shadowBuffer);
        glDeleteVertexArrays(1, &shadowVao);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteProgram(mesh.id);
        glDeleteProgram(particle.id);
        glDeleteProgram(sky.id);
        glDeleteProgram(shadow.id);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
    }

    static void ReleaseMesh(GpuMesh& mesh) {
        // The names in `mesh` are stale afterwards, so the caller has to discard the entry.
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }

    bool LinkPrograms(std::string& error) {
        using namespace detail;
        // All four are linked before any is checked; if one fails, the destructor deletes those
        // that succeeded.
        mesh.id = LinkWorldProgram(MeshVertexShader, MeshFragmentShader, error);
        particle.id = LinkWorldProgram(ParticleVertexShader, ParticleFragmentShader, error);
        sky.id = LinkWorldProgram(SkyVertexShader, SkyFragmentShader, error);
        shadow.id = LinkWorldProgram(ShadowVertexShader, ShadowFragmentShader, error);
        if (mesh.id == 0 || particle.id == 0 || sky.id == 0 || shadow.id == 0) {
            return false;
        }
        // A name the linked program does not use gives -1, and glUniform calls silently ignore
        // that location, so a uniform dropped by the shader compiler needs no special case.
        const auto find = [](GLuint program, const char* name) {
            return glGetUniformLocation(program, name);
        };
        mesh.viewProjection = find(mesh.id, "uViewProjection");
        mesh.textureTransform = find(mesh.id, "uTextureTransform");
        mesh.mainTexture = find(mesh.id, "uMainTexture");
        mesh.color = find(mesh.id, "uColor");
        mesh.lit = find(mesh.id, "uLit");
        mesh.additive = find(mesh.id, "uAdditive");
        mesh.lightDirection = find(mesh.id, "uLightDirection");
        mesh.lightColor = find(mesh.id, "uLightColor");
        mesh.ambient = find(mesh.id, "uAmbient");
        mesh.fog = FindFogUniforms(mesh.id);
        particle.viewProjection = find(particle.id, "uViewProjection");
        particle.mainTexture = find(particle.id, "uMainTexture");
        particle.color = find(particle.id, "uColor");
        particle.additive = find(particle.id, "uAdditive");
        particle.fog = FindFogUniforms(particle.id);
        sky.inverseViewProjection = find(sky.id, "uInverseViewProjection");
        sky.topColor = find(sky.id, "uTopColor");
        sky.horizonColor = find(sky.id, "uHorizonColor");
        sky.groundColor = find(sky.id, "uGroundColor");
        sky.topElevation = find(sky.id, "uTopElevation");
        shadow.viewProjection = find(shadow.id, "uViewProjection");
        shadow.fog = FindFogUniforms(shadow.id);
        return true;
    }

    // Needs `target`, `width` and `height` to be set already. A failure returns at once and leaves
    // whatever was created to the destructor.
    bool Init(std::string& error) {
        if (!detail::GlContextIsUsable()) {
            error = "the GL context is older than OpenGL 3.3";
            return false;
        }

        if (!LinkPrograms(error)) {
            return false;
        }

        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleBuffer);
        // An attribute pointer records the buffer bound at the time of the call, so the vertex
        // array and its buffer are bound first. Draw can later give the buffer new contents
        // without touching this vertex array.
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
        using V = FrameDrawList::ParticleVertex;
        FloatAttribute(0, 3, sizeof(V), offsetof(V, position));
        FloatAttribute(1, 2, sizeof(V), offsetof(V, uv));
        // Reads the colour's four floats as one attribute, so it depends on r, g, b, a lying
        // together in that order.
        FloatAttribute(2, 4, sizeof(V), offsetof(V, color));
        // Disc attributes step per instance; DrawShadows points them at the view's discs.
        glGenVertexArrays(1, &shadowVao);
        glGenBuffers(1, &shadowBuffer);
        glBindVertexArray(shadowVao);
        // Divisors are stored in the vertex array and need setting once, whereas the pointers move
        // with each view.
        glVertexAttribDivisor(0, 1);
        glVertexAttribDivisor(1, 1);
        glGenVertexArrays(1, &emptyVao);
        glBindVertexArray(0);

        if (target == Target::Image) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
            // Eight bits for each of four channels, the layout ReadPixels asks for.
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      colorBuffer);
            // The packed format serves as both depth and stencil attachment from a single buffer.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depthBuffer);
            // Completeness can only be judged with both attachments in place and the framebuffer
            // bound.
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                error = "the offscreen framebuffer is incomplete";
                return false;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // A GL error flag stays raised until it is read, so this one check covers the setup calls
        // above.
        if (glGetError() != GL_NO_ERROR) {
            error = "GL reported an error while setting up";
            return false;
        }
        return true;
    }

    // Returns the cached upload, making it on first use. The reference survives later insertions,
    // because an unordered_map does not move its elements, but not the erasure of its entry in
    // ReleaseUnused.
    GpuMesh& Upload(const Mesh& mesh) {
        auto found = meshes.find(mesh.Id());
        if (found != meshes.end()) {
            return found->second;
        }
        GpuMesh gpu;
        // Empty unless a shared_ptr owns the mesh. An empty pointer counts as expired, so such a
        // mesh would be dropped after each frame and uploaded again in the next.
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
        // The index buffer binding belongs to the vertex array, so it has to be made while gpu.vao
        // is bound; DrawBatch then needs to bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        // The model matrix columns step per instance; Draw points them at the batch's
        // matrices in the instance buffer.
        for (GLuint column = 0; column < 4; ++column) {
            // A matrix attribute takes one slot per column: 3 to 6 here, after position, normal
            // and uv in 0 to 2.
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
        // The mipmap and filter calls below act on the bound texture, so they rely on
        // UploadTexture leaving the new one bound.
        gpu.id = detail::UploadTexture(texture, GL_REPEAT);
        // World textures are seen small and at an angle (the road ahead): mipmapped.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        textures.emplace(texture.Id(), gpu);
        return gpu.id;
    }

    void BindTexture(const Material& material, const std::shared_ptr<const Texture>& fallback) {
        const std::shared_ptr<const Texture>& texture =
            material.MainTexture() ? material.MainTexture() : fallback;
        // The unit is chosen before Upload runs, because a first upload works on the active unit
        // too. Unit 0 is the one the uMainTexture samplers are set to.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*texture));
    }

    // Drops the uploads of meshes and textures that nobody holds any more.
    void ReleaseUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                // The entry holds the only record of the GL names, so they are freed before it is
                // erased. erase returns the next entry, which is why the loop advances by itself
                // only when it keeps one.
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

    // Expects the depth and scissor tests to be on, as Draw leaves them, and puts depth writes,
    // blending and the colour mask back at the end so that each view starts from the same state.
    void DrawView(const FrameDrawList& frame, const FrameDrawList::View& view) {
        const auto x = static_cast<GLint>(std::lround(view.pixelRect.x));
        const auto y = static_cast<GLint>(std::lround(view.pixelRect.y));
        const auto w = static_cast<GLsizei>(std::lround(view.pixelRect.width));
        const auto h = static_cast<GLsizei>(std::lround(view.pixelRect.height));
        // A side shorter than half a pixel rounds to 0, and the view is skipped, its clear
        // included.
        if (w <= 0 || h <= 0) {
            return;
        }
        glViewport(x, y, w, h);
        // The viewport does not limit glClear but the scissor rectangle does; without it, clearing
        // this view would wipe the others.
        glScissor(x, y, w, h);
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        // glClear obeys the depth mask, so with writes off the old depth values would remain.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        // The world leaves the image's alpha at the clear's, so screenshots stay opaque.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        // Goes before the opaque batches because it ignores depth and would paint over them. The
        // clear is needed even with a sky, for depth and alpha.
        if (frame.sky.enabled) {
            DrawSky(frame, view);
        }

        glDisable(GL_BLEND);
        // Bound only now, since DrawSky leaves its own program in use.
        glUseProgram(mesh.id);
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3f(mesh.lightDirection, frame.lightDirection.x, frame.lightDirection.y,
                    frame.lightDirection.z);
        SetRgb(mesh.lightColor, frame.lightColor);
        SetRgb(mesh.ambient, frame.ambient);
        // A sampler takes the number of a texture unit, not a texture name; BindTexture uses unit
        // 0.
        glUniform1i(mesh.mainTexture, 0);
        for (const FrameDrawList::Batch& batch : view.batches) {
            DrawBatch(frame, view, batch);
        }

        // Everything below is blended over the opaque image: it tests depth but does not
        // write it, so blended things never hide one another.
        glDepthMask(GL_FALSE);
        if (view.shadowCount > 0) {
            DrawShadows(frame, view);
        }
        if (!view.blended.empty()) {
            // DrawShadows may have changed the program. Uniforms keep their values within a
            // program, so the matrix, light and sampler set for the opaque batches still hold.
            glUseProgram(mesh.id);
            for (const FrameDrawList::Batch& batch : view.blended) {
                // Chosen batch by batch, since the drawing order may alternate between transparent
                // and additive materials.
                UseBlend(batch.material->GetBlend());
                DrawBatch(frame, view, batch);
            }
        }
        if (!view.particles.empty()) {
            DrawParticles(frame, view);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // glClear obeys the colour mask as well; left without alpha, it would keep the next view's
        // clear from writing alpha.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
    }

    // The mesh program is in use.
    void DrawBatch(const FrameDrawList& frame, const FrameDrawList::View& view,
                   const FrameDrawList::Batch& batch) {
        // Comes first, because a first upload changes the vertex array and buffer bindings made
        // below.
        const GpuMesh& gpu = Upload(*batch.mesh);
        const Material& material = *batch.material;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // Moving the pointers stands in for a base instance, which OpenGL 3.3 instanced draws do
        // not take. A matrix is 64 bytes, so with firstInstance 10 the base is 640 and column 2
        // starts at 640 + 32 = 672.
        const std::size_t base = batch.firstInstance * sizeof(glm::mat4);
        for (GLuint column = 0; column < 4; ++column) {
            FloatAttribute(3 + column, 4, sizeof(glm::mat4), base + column * sizeof(glm::vec4));
        }
        SetColor(mesh.color, material.MainColor());
        const Vector2& scale = material.MainTextureScale();
        const Vector2& offset = material.MainTextureOffset();
        // Scale goes in x and y, offset in z and w.
        glUniform4f(mesh.textureTransform, scale.x, scale.y, offset.x, offset.y);
        glUniform1i(mesh.lit, material.GetLighting() == Material::Lighting::Lit ? 1 : 0);
        glUniform1i(mesh.additive, material.GetBlend() == Material::Blend::Additive ? 1 : 0);
        SetFog(mesh.fog, frame, view, material.ReceivesFog());
        // White stands in when the material has no texture, so the sampler does not read whatever
        // an earlier batch left bound.
        BindTexture(material, Texture::White());
        // Set both ways, since the sky, the discs or the batch before may have left culling in the
        // other state.
        if (material.DoubleSided()) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // The null pointer is byte offset 0 into the index buffer held by the vertex array. The
        // index type has to match the uint32_t data sent by Upload.
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }

    // Behind everything: no depth test, no depth written.
    void DrawSky(const FrameDrawList& frame, const FrameDrawList::View& view) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(sky.id);
        // Inverted once per view here, so the shaders do not have to.
        const glm::mat4 inverse = glm::inverse(view.viewProjection);
        glUniformMatrix4fv(sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        SetRgb(sky.topColor, frame.sky.top);
        SetRgb(sky.horizonColor, frame.sky.horizon);
        SetRgb(sky.groundColor, frame.sky.ground);
        glUniform1f(sky.topElevation, frame.sky.topElevation);
        // An empty vertex array supplies no attributes, so the shader has only the vertex number
        // to place its three corners by.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // The opaque batches that follow need depth testing and writing. Culling may stay off,
        // because DrawBatch sets it for each batch.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

    // All of the view's discs in one instanced draw, darkening what lies under them.
    void DrawShadows(const FrameDrawList& frame, const FrameDrawList::View& view) {
        // The caller has already switched depth writes off. Blending and its function are set
        // here, as the opaque batches ran without them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the discs towards the camera in depth. They lie flat on the ground,
        // and at equal depth GL_LESS would reject them or let them flicker.
        glPolygonOffset(-1.0f, -4.0f);
        glUseProgram(shadow.id);
        glUniformMatrix4fv(shadow.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        SetFog(shadow.fog, frame, view, true);
        glBindVertexArray(shadowVao);
        glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
        using S = FrameDrawList::ShadowInstance;
        // Selects this view's discs in the buffer shared by all views. A disc is six floats, 24
        // bytes, so with firstShadow 3 they start at byte 72.
        const std::size_t base = view.firstShadow * sizeof(S);
        // Each attribute spans neighbouring fields: the first takes the centre and the radius
        // after it, the second opacity and softness. Reordering ShadowInstance would feed the
        // shader wrong values.
        FloatAttribute(0, 4, sizeof(S), base + offsetof(S, center));
        FloatAttribute(1, 2, sizeof(S), base + offsetof(S, opacity));
        // Six vertices make two triangles per disc. Both attributes step per instance, so the
        // corners can only be told apart by vertex number.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(view.shadowCount));
        // Left on, the offset would also shift the blended batches and particles drawn next.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    void DrawParticles(const FrameDrawList& frame, const FrameDrawList::View& view) {
        glDisable(GL_CULL_FACE);
        glUseProgram(particle.id);
        glUniformMatrix4fv(particle.viewProjection, 1, GL_FALSE,
                           glm::value_ptr(view.viewProjection));
        glUniform1i(particle.mainTexture, 0);
        // One binding serves the whole loop: batches share a layout and a buffer, and binding
        // textures does not disturb the vertex array.
        glBindVertexArray(particleVao);
        for (const FrameDrawList::ParticleBatch& batch : view.particles) {
            const Material& material = *batch.material;
            const bool additive = material.GetBlend() == Material::Blend::Additive;
            UseBlend(material.GetBlend());
            SetColor(particle.color, material.MainColor());
            glUniform1i(particle.additive, additive ? 1 : 0);
            SetFog(particle.fog, frame, view, material.ReceivesFog());
            BindTexture(material, Texture::SoftDot());
            // Counted in vertices, not bytes or particles: a system of 10 particles stored after
            // one of 4 has firstVertex 24 and vertexCount 60.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                         static_cast<GLsizei>(batch.vertexCount));
        }
    }
};

// [SECTION] Public face

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(Target target, int width, int height,
                                                         std::string& error) {
    // Null means failure, with the half-built Impl destroyed on the way out. The target and size
    // are stored first because Init reads them.
    auto impl = std::make_unique<Impl>();
    impl->target = target;
    impl->width = width;
    impl->height = height;
    // The size matters only to the offscreen image, so it is not checked for the default
    // framebuffer.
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

// Defined here, where Impl is a complete type, as unique_ptr needs it to be in order to delete
// one.
GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Draw(const FrameDrawList& frame) {
    Impl& gl = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    // Set on every frame rather than once, because BeginOverlay turns the scissor test off and an
    // overlay may change the rest.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_SCISSOR_TEST);
    glFrontFace(GL_CW);  // see Mesh.h: front faces run clockwise on screen
    glCullFace(GL_BACK);

    // All three buffers are filled before the first view, since every view draws from ranges of
    // them. Respecifying the whole store lets the driver provide fresh memory instead of waiting
    // for draws still reading the old; an empty list simply gives a store of size 0.
    glBindBuffer(GL_ARRAY_BUFFER, gl.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.instances.size() * sizeof(glm::mat4)),
                 frame.instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, gl.particleBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.particleVertices.size() *
                                         sizeof(FrameDrawList::ParticleVertex)),
                 frame.particleVertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, gl.shadowBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.shadowInstances.size() *
                                         sizeof(FrameDrawList::ShadowInstance)),
                 frame.shadowInstances.data(), GL_STREAM_DRAW);

    if (frame.viewCount == 0) {
        // No camera: the screen shows black rather than whatever the last frame left.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Drawn in list order, so where views overlap the later one clears and covers the earlier.
    // Entries from viewCount on are leftovers kept for their capacity.
    for (std::size_t i = 0; i < frame.viewCount; ++i) {
        gl.DrawView(frame, frame.views[i]);
    }
    glUseProgram(0);
    // Waits until all views are drawn, when no draw needs a cached entry any more. An expired
    // upload therefore lives until the next Draw.
    gl.ReleaseUnused();
    gl.drewFrame = true;
    gl.frameWidth = frame.width;
    gl.frameHeight = frame.height;
    // Looked at once per frame, so the message cannot tell which call raised the error.
    if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
        Log::Error("[GlRenderBackend] GL error 0x{0:x} while drawing a frame", status);
    }
}

// Covers the whole screen, whatever part the last view drew into. The size comes from the last
// Draw, so one has to come first: until then the viewport is 0 by 0.
void GlRenderBackend::BeginOverlay() {
    const Impl& gl = *_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, gl.frameWidth, gl.frameHeight);
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& gl = *_impl;
    // Only the offscreen image can be read, and only after a Draw; otherwise the arguments are
    // left untouched.
    if (gl.target != Target::Image || !gl.drewFrame) {
        return false;
    }
    width = gl.width;
    height = gl.height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    rgba.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.framebuffer);
    // Makes GL write rows without padding, so that each takes exactly `row` bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one; images start at the top.
    std::vector<uint8_t> swap(row);
    // Swaps rows in place from both ends inwards: of 5 rows, 0 trades with 4 and 1 with 3, while
    // row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + static_cast<std::size_t>(top) * row;
        uint8_t* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // On a GL error the buffer and sizes have been written all the same, so the caller must go by
    // the result.
    return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
