#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveType.h"

namespace content {

// The building blocks of the stage's looks: materials of the three kinds the templates use and
// the parts made from them. Materials made once per look are shared by every copy, so that
// identical parts draw in one batch.
class StageLook {
public:
    // Shaded by the scene's light: bodies, props, buildings.
    static std::shared_ptr<platform::Material> Lit(const char* name, const platform::Color& color);
    // Drawn at full strength and added to what is behind: bolts, fire, flashes, markers. Clear
    // of the fog and visible from both sides.
    static std::shared_ptr<platform::Material> Glow(const char* name, const platform::Color& color);
    // Mixed over what is behind by its alpha, unlit: smoke, dust, soft discs.
    static std::shared_ptr<platform::Material> Haze(const char* name, const platform::Color& color);

    // A child object `name` of `parent` drawing `mesh` at a local pose.
    static platform::MeshRenderer* AddMesh(platform::Transform& parent, const char* name,
                                           std::shared_ptr<const platform::Mesh> mesh,
                                           std::shared_ptr<platform::Material> material,
                                           const platform::Vector3& position,
                                           const platform::Vector3& scale,
                                           const platform::Vector3& euler = {0, 0, 0});
    static platform::MeshRenderer* AddPart(platform::Transform& parent, const char* name,
                                           platform::PrimitiveType primitive,
                                           std::shared_ptr<platform::Material> material,
                                           const platform::Vector3& position,
                                           const platform::Vector3& scale,
                                           const platform::Vector3& euler = {0, 0, 0}) {
        return AddMesh(parent, name, platform::Mesh::Primitive(primitive), std::move(material),
                       position, scale, euler);
    }

    // A child object `name` of `parent` emitting particles drawn with `material`.
    static platform::ParticleSystem* AddParticles(platform::Transform& parent, const char* name,
                                                  const platform::Vector3& position,
                                                  platform::ParticleSystem::Settings settings,
                                                  std::shared_ptr<platform::Material> material);

    // A one-shot burst of particles flying out all round from a small ball, staying where they
    // were emitted when their emitter moves.
    struct BurstShape {
        int count = 20;
        float speed = 5.0f;
        float lifetime = 0.5f;
        float size = 0.3f;
        platform::Color color = platform::Color::White();
        float gravity = 0.0f;  // times 9.81 units/s² downwards; negative rises
        float radius = 0.2f;
    };
    static platform::ParticleSystem::Settings Burst(const BurstShape& burst);

    // Fades `object` out after `delay` over `duration` seconds while it grows to `endScale`
    // times its size (see game::EffectFade).
    static void Fade(platform::GameObject& object, float delay, float duration, float endScale);

    // A flat ring in the XZ plane facing +Y, from `inner` to `outer` radius (the aiming marker).
    static std::shared_ptr<const platform::Mesh> RingMesh();
    static constexpr float RingInnerRadius = 0.8f;
    static constexpr float RingOuterRadius = 1.0f;
};

}  // namespace content
