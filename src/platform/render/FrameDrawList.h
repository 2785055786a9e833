#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/Color.h"

namespace platform {

class Material;
class Mesh;

// Everything a backend needs to draw one frame, built by the render system after culling. The
// pointers stay valid until the backend's Draw returns. Vectors are reused from frame to frame,
// so a steady frame allocates nothing.
struct FrameDrawList {
    // One instanced draw: `instanceCount` copies of a mesh with one material, their object-to-
    // world matrices at instances[firstInstance...].
    struct Batch {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        uint32_t firstInstance = 0;
        uint32_t instanceCount = 0;
    };
    // One particle system's camera-facing quads: two triangles (six vertices) per particle at
    // particleVertices[firstVertex...].
    struct ParticleBatch {
        const Material* material = nullptr;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
    };
    struct ParticleVertex {
        Vector3 position{0.0f};
        Vector2 uv{0.0f};
        Color color;
    };
    // One blob shadow: a disc flat on the ground.
    struct ShadowInstance {
        Vector3 center{0.0f};  // on the ground, world space
        float radius = 0.0f;
        float opacity = 0.0f;   // darkness at the centre
        float softness = 0.0f;  // share of the radius over which the rim fades
    };
    // Linear distance fog; `enabled` false (or end <= start) fogs nothing.
    struct Fog {
        bool enabled = false;
        Color color = Color::Black();
        float start = 0.0f;
        float end = 0.0f;
    };
    // A gradient behind everything by the elevation of the view direction; `enabled` false
    // clears to the view's background colour instead.
    struct Sky {
        bool enabled = false;
        Color top;
        Color horizon;
        Color ground;
        float topElevation = 35.0f;  // degrees
    };
    // What one camera draws, in order: clear (and sky), opaque batches, blob shadows, blended
    // batches (transparent and additive, in their drawing order), then particles on top.
    struct View {
        glm::mat4 viewProjection{1.0f};
        Vector3 eye{0.0f};  // the camera's world position, for fog distances
        Rect pixelRect;
        Color background;
        std::vector<Batch> batches;
        std::vector<Batch> blended;
        uint32_t firstShadow = 0;  // into shadowInstances
        uint32_t shadowCount = 0;
        std::vector<ParticleBatch> particles;
    };

    int width = 0;  // of the screen, in pixels
    int height = 0;
    Vector3 lightDirection{0.0f, 0.0f, 1.0f};  // the way the light travels, a unit vector
    Color lightColor = Color::Black();         // colour × intensity; black without a light
    Color ambient;
    Fog fog;
    Sky sky;
    std::vector<glm::mat4> instances;
    std::vector<ShadowInstance> shadowInstances;
    std::vector<ParticleVertex> particleVertices;
    std::vector<View> views;  // the first viewCount entries are this frame's
    std::size_t viewCount = 0;
};

}  // namespace platform
