/*
 * Builds the pieces that stage visuals are assembled from: materials, child objects that draw a
 * mesh or emit particles, settings for a one-shot burst, a fade-out and a flat ring. Lit, Glow and
 * Haze differ only in the lighting and blend they hand to MakeMaterial, which derives culling and
 * fog from the blend. Each call to those three makes a new material, so a caller that wants copies
 * to share one must keep the pointer and pass it on. The ring mesh is the one object kept here
 * between calls.
 */
#include "content/stage/StageLook.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "game/stage/EffectFade.h"
#include "platform/core/Transform.h"

namespace content {

using platform::Material;

namespace {

// The blend decides the remaining switches: Opaque keeps the material's defaults for sidedness and
// fog, Transparent becomes double-sided, and Additive becomes double-sided and also leaves the
// fog.
std::shared_ptr<Material> MakeMaterial(const char* name, const platform::Color& color,
                                       Material::Lighting lighting, Material::Blend blend) {
    auto material = std::make_shared<Material>(name, color);
    material->SetLighting(lighting);
    material->SetBlend(blend);
    if (blend != Material::Blend::Opaque) {
        material->SetDoubleSided(true);
    }
    // Additive output is summed with the background, so fog mixed into it would brighten the far
    // scene in the shape of the mesh instead of hiding the effect.
    if (blend == Material::Blend::Additive) {
        material->SetReceivesFog(false);
    }
    return material;
}

}  // namespace

std::shared_ptr<Material> StageLook::Lit(const char* name, const platform::Color& color) {
    return MakeMaterial(name, color, Material::Lighting::Lit, Material::Blend::Opaque);
}

std::shared_ptr<Material> StageLook::Glow(const char* name, const platform::Color& color) {
    return MakeMaterial(name, color, Material::Lighting::Unlit, Material::Blend::Additive);
}

std::shared_ptr<Material> StageLook::Haze(const char* name, const platform::Color& color) {
    return MakeMaterial(name, color, Material::Lighting::Unlit, Material::Blend::Transparent);
}

platform::MeshRenderer* StageLook::AddMesh(platform::Transform& parent, const char* name,
                                           std::shared_ptr<const platform::Mesh> mesh,
                                           std::shared_ptr<Material> material,
                                           const platform::Vector3& position,
                                           const platform::Vector3& scale,
                                           const platform::Vector3& euler) {
    // The part is created under the parent first, so the pose set next is relative to it and the
    // part follows when the parent moves, turns or scales.
    platform::GameObject* part = platform::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalScale(scale);
    part->transform().SetLocalEulerAngles(euler);
    return part->AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
}

platform::ParticleSystem* StageLook::AddParticles(platform::Transform& parent, const char* name,
                                                  const platform::Vector3& position,
                                                  platform::ParticleSystem::Settings settings,
                                                  std::shared_ptr<Material> material) {
    platform::GameObject* object = platform::GameObject::Create(name, &parent);
    object->transform().SetLocalPosition(position);
    auto* particles = object->AddComponent<platform::ParticleSystem>(std::move(settings));
    particles->SetSharedMaterial(std::move(material));
    return particles;
}

platform::ParticleSystem::Settings StageLook::Burst(const BurstShape& burst) {
    // The whole burst leaves at time 0 and nothing follows, as the steady rate is 0 and looping is
    // off. With the defaults, 20 particles start together and live 0.5 s, and the system's
    // duration is the same 0.5 s. maxParticles equals the count, because a lower cap would cut the
    // burst short. C++ requires these designators to stay in the order in which Settings declares
    // its fields.
    return {.duration = burst.lifetime,
            .looping = false,
            .startLifetime = burst.lifetime,
            .startSpeed = burst.speed,
            .startSize = burst.size,
            .startColor = burst.color,
            .gravityModifier = burst.gravity,
            .maxParticles = burst.count,
            .rateOverTime = 0.0f,
            .bursts = {{0.0f, burst.count}},
            .shape = platform::ParticleSystem::Shape::Sphere,
            .coneAngle = 25.0f,
            .radius = burst.radius,
            .worldSpace = true};
}

// Adds a new EffectFade on each call, so call it once per object.
void StageLook::Fade(platform::GameObject& object, float delay, float duration, float endScale) {
    object.AddComponent<game::EffectFade>()->Configure(
        {.delay = delay, .duration = duration, .endScale = endScale});
}

std::shared_ptr<const platform::Mesh> StageLook::RingMesh() {
    // Built on the first call and then shared by every caller. It is const because a change would
    // show in all rings at once.
    static const std::shared_ptr<const platform::Mesh> ring = [] {
        constexpr int Segments = 48;
        std::vector<platform::Mesh::Vertex> vertices;
        std::vector<uint32_t> indices;
        // Runs to 48 inclusive, giving 49 inner and outer pairs, 98 vertices. The last pair lies
        // where the first does but carries u = 1 instead of 0, so a texture wraps round once
        // without running backwards across the closing segment.
        for (int i = 0; i <= Segments; ++i) {
            const float u = static_cast<float>(i) / Segments;
            const float angle = u * 2.0f * std::numbers::pi_v<float>;
            const platform::Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
            vertices.push_back({direction * RingInnerRadius, {0, 1, 0}, {u, 0}});
            vertices.push_back({direction * RingOuterRadius, {0, 1, 0}, {u, 1}});
        }
        for (uint32_t i = 0; i < Segments; ++i) {
            // Pairs are stored inner then outer, so inner vertices have even indices. Segment 0
            // gives triangles 0, 3, 1 and 0, 2, 3; segment 47 starts at 94 and reaches 97, the
            // last vertex.
            const uint32_t inner = 2 * i;
            const uint32_t outer = inner + 1;
            // Clockwise seen from above, so the ring faces +Y.
            indices.insert(indices.end(), {inner, outer + 2, outer, inner, inner + 2, outer + 2});
        }
        return std::make_shared<const platform::Mesh>("Ring", std::move(vertices),
                                                      std::move(indices));
    }();
    return ring;
}

}  // namespace content
