/*
 * Builds the thunder, meteor and drum can bomb attacks as prefabs. Each builder makes a root with
 * a "Collision" child for the trigger volume, hangs the visible effects below the root, and
 * finally adds the actor component and hands it the objects it works with. Volume sizes come from
 * the actor's constants, and the same radius drives the shock ring, so what is seen reaches as far
 * as the volume. The prefabs and their materials are static: made on first use, then reused.
 */
#include "content/stage/AttackPrefabs.h"

#include <array>

#include "content/stage/StageLook.h"
#include "game/stage/AttackActorDrumCanBomb.h"
#include "game/stage/AttackActorMeteor.h"
#include "game/stage/AttackActorThunder.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace content {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::PrimitiveType;
using platform::Transform;
using platform::Vector3;

namespace {

// The child "Collision" holding the attack's trigger volume and its marker.
game::AttackCollisionAttribute* AddVolume(platform::Collider* shape) {
    // The marker goes on the collider's own object, so a caller holding only the marker can reach
    // the collision root through its gameObject().
    shape->SetIsTrigger(true);
    return shape->gameObject().AddComponent<game::AttackCollisionAttribute>();
}

game::AttackCollisionAttribute* AddBallVolume(GameObject& root, float radius, float height) {
    GameObject* collision = GameObject::Create("Collision", &root.transform());
    auto* ball = collision->AddComponent<platform::SphereCollider>();
    ball->SetRadius(radius);
    ball->SetCenter({0, height, 0});
    return AddVolume(ball);
}

// `count` particles flying out at `speed` for `lifetime` seconds.
ParticleSystem::Settings Burst(int count, float speed, float lifetime, float size,
                               const Color& color, float gravity) {
    return StageLook::Burst({.count = count,
                             .speed = speed,
                             .lifetime = lifetime,
                             .size = size,
                             .color = color,
                             .gravity = gravity,
                             .radius = 0.3f});
}

// The glow materials of one kind of blast.
struct BlastLook {
    // Colours the ball, the shock ring and the embers, while core colours only the inner sphere.
    std::shared_ptr<platform::Material> fire;
    std::shared_ptr<platform::Material> core;
};

// The shock ring along the ground grows from a quarter of the blast's radius to the radius
// itself, so that it ends where the blast stopped killing.
constexpr float ShockRingGrowth = 4.0f;

void AddShockRing(Transform& parent, const std::shared_ptr<platform::Material>& material,
                  float radius, float seconds) {
    // The start scale is the final one divided by the growth: for a radius of 6 the ring's outer
    // edge starts at 1.5 and grows fourfold to 6. This holds only while the parent is unscaled.
    auto* ring =
        StageLook::AddMesh(parent, "ShockRing", StageLook::RingMesh(), material, {0, 0.05f, 0},
                           Vector3{radius / (StageLook::RingOuterRadius * ShockRingGrowth)});
    StageLook::Fade(ring->gameObject(), 0.0f, seconds, ShockRingGrowth);
}

// A blast of fire: a glowing ball that swells and fades, a shock ring along the ground out to
// the blast's `radius`, flying embers and rising smoke. `size` scales all but the ring.
void AddBlast(Transform& parent, float size, float radius, const BlastLook& look) {
    // Shared by every blast. The ember material is plain white and the fire's colour is passed
    // with each burst, so one material serves both kinds of blast.
    static const auto smoke = StageLook::Haze("Smoke", {0.22f, 0.2f, 0.19f, 0.55f});
    static const auto ember = StageLook::Glow("Ember", {1, 1, 1, 1});
    auto ball = StageLook::AddPart(parent, "Fireball", PrimitiveType::Sphere, look.fire,
                                   {0, 0.8f * size, 0}, Vector3{1.6f * size});
    // The ball waits 0.1 s and fades over 0.45 s, ending at 0.55 s. The core inside it starts at
    // once and is gone by 0.3 s, so the blast loses its bright centre first.
    StageLook::Fade(ball->gameObject(), 0.1f, 0.45f, 2.2f);
    auto inner = StageLook::AddPart(parent, "Core", PrimitiveType::Sphere, look.core,
                                    {0, 0.7f * size, 0}, Vector3{1.1f * size});
    StageLook::Fade(inner->gameObject(), 0.0f, 0.3f, 1.8f);
    AddShockRing(parent, look.fire, radius, 0.4f);
    StageLook::AddParticles(
        parent, "Embers", {0, 0.5f * size, 0},
        Burst(48, 9.0f * size, 0.7f, 0.35f * size, look.fire->MainColor(), 1.5f), ember);
    // The smoke rises once the fire has burnt out.
    ParticleSystem::Settings rising =
        Burst(10, 2.0f * size, 1.0f, 1.3f * size, {1, 1, 1, 0.6f}, -0.2f);
    rising.duration = 0.6f;
    // Assigning the list replaces the bursts the helper set, so the count is repeated here: 10
    // particles at 0.3 s, which must lie within the 0.6 s duration.
    rising.bursts = {{0.3f, 10}};
    StageLook::AddParticles(parent, "Smoke", {0, 1.0f * size, 0}, std::move(rising), smoke);
}

// The bolt: glowing segments zigzagging from high in the sky down to the strike point, with a
// white-hot core, fading out quickly.
void AddBolt(Transform& parent) {
    static const auto glow = StageLook::Glow("BoltGlow", {0.4f, 0.55f, 1.0f, 0.55f});
    static const auto core = StageLook::Glow("BoltCore", {0.95f, 0.97f, 1.0f, 1.0f});
    static constexpr std::array<Vector3, 8> Points{{{0, 28, 0},
                                                    {1.1f, 23, 0.4f},
                                                    {-0.6f, 18, -0.3f},
                                                    {0.8f, 13, 0.3f},
                                                    {-0.5f, 8.5f, 0.1f},
                                                    {0.5f, 4.5f, -0.2f},
                                                    {-0.2f, 1.8f, 0.1f},
                                                    {0, 0, 0}}};
    GameObject* bolt = GameObject::Create("Bolt", &parent);
    // Eight points give seven segments, each drawn twice. Neighbouring points must differ, since a
    // zero-length step has no direction to turn the segment to.
    for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
        const Vector3 from = Points[i];
        const Vector3 to = Points[i + 1];
        const Vector3 middle = (from + to) * 0.5f;
        // The extra 0.15 lengthens a segment by 0.075 at both ends, so neighbours overlap and no
        // gap opens at the bends. The first one spans about 5.14 and is made about 5.29 long.
        const float length = glm::length(to - from) + 0.15f;
        const Vector3 euler = platform::Quat::ToEuler(platform::Quat::LookRotation(to - from));
        // The thin core lies inside the wider glow with the same centre and rotation. LookRotation
        // points the z axis along the segment, which is why the length is the z scale.
        for (auto [material, width] : {std::pair{glow, 0.32f}, std::pair{core, 0.1f}}) {
            auto* segment = StageLook::AddPart(bolt->transform(), "Segment", PrimitiveType::Cube,
                                               material, middle, {width, width, length}, euler);
            // A growth of 1 keeps the size, so the segments only fade, and the bolt is gone after
            // 0.37 s.
            StageLook::Fade(segment->gameObject(), 0.12f, 0.25f, 1.0f);
        }
    }
}

}  // namespace

const platform::Prefab& ThunderPrefab() {
    // The static is initialized once, on the first call, so later calls return a reference to the
    // same prefab.
    static const platform::Prefab prefab("Thunder", [] {
        GameObject* root = GameObject::Create("Thunder");
        GameObject* collision = GameObject::Create("Collision", &root->transform());
        auto* capsule = collision->AddComponent<platform::CapsuleCollider>();
        using Thunder = game::AttackActorThunder;
        capsule->SetRadius(Thunder::VolumeRadius);
        capsule->SetHeight(Thunder::VolumeHeight);
        capsule->SetCenter({0, Thunder::VolumeCenterHeight, 0});
        game::AttackCollisionAttribute* attribute = AddVolume(capsule);

        AddBolt(root->transform());
        static const auto flash = StageLook::Glow("ThunderFlash", {0.55f, 0.7f, 1.0f, 0.9f});
        // The flash spreads to the strike's reach and no further (a unit sphere is 1 across).
        constexpr float FlashGrowth = 1.5f;
        // A sphere's scale is its width, hence twice the radius, divided by the growth still to
        // come. With a radius of 3 the flash starts 4 wide and ends 6 wide, the full width of the
        // volume.
        const float flashWidth = 2.0f * Thunder::VolumeRadius / FlashGrowth;
        auto* disc = StageLook::AddPart(root->transform(), "Flash", PrimitiveType::Sphere, flash,
                                        {0, 0.1f, 0}, {flashWidth, 0.25f, flashWidth});
        StageLook::Fade(disc->gameObject(), 0.05f, 0.35f, FlashGrowth);
        AddShockRing(root->transform(), flash, Thunder::VolumeRadius, 0.4f);
        static const auto spark = StageLook::Glow("Spark", {1, 1, 1, 1});
        StageLook::AddParticles(root->transform(), "Sparks", {0, 0.3f, 0},
                                Burst(40, 7.0f, 0.5f, 0.25f, {1.0f, 0.95f, 0.6f, 1}, 1.2f), spark);

        // Comes last because the actor is given pointers to objects that have to exist by then.
        root->AddComponent<game::AttackActorThunder>()->Configure(
            {.attackCollisionAttribute = attribute, .collisionRoot = collision});
        return root;
    });
    return prefab;
}

const platform::Prefab& MeteorPrefab() {
    static const platform::Prefab prefab("Meteor", [] {
        GameObject* root = GameObject::Create("Meteor");
        using Meteor = game::AttackActorMeteor;
        game::AttackCollisionAttribute* attribute =
            AddBallVolume(*root, Meteor::VolumeRadius, Meteor::VolumeCenterHeight);

        // The fireball and the explosion are separate children because the actor receives each by
        // itself. Their parts belong below them, not directly below the root, so that the fade on
        // the fireball covers its core, flame and trail together.
        GameObject* fireball = GameObject::Create("Fireball", &root->transform());
        // Blended rather than added, so that it stays fiery against a bright sky.
        static const auto rock = StageLook::Haze("MeteorCore", {1.0f, 0.62f, 0.2f, 1});
        static const auto flame = StageLook::Haze("MeteorFlame", {1.0f, 0.3f, 0.04f, 0.55f});
        // White, as the particles bring their own colour in startColor. At 120 a second living 0.4
        // s, about 48 are alive at once, well under the limit of 96.
        static const auto trail = StageLook::Haze("MeteorTrail", {1, 1, 1, 1});
        StageLook::AddPart(fireball->transform(), "Core", PrimitiveType::Sphere, rock, {0, 0, 0},
                           Vector3{1.1f});
        // Larger than the core and lifted by 0.25, the flame reaches from -0.85 to 1.35 in height
        // around a core spanning -0.55 to 0.55, so more of it shows above than below. Its lower
        // alpha lets the core shine through.
        StageLook::AddPart(fireball->transform(), "Flame", PrimitiveType::Sphere, flame,
                           {0, 0.25f, 0}, {1.8f, 2.2f, 1.8f});
        // Left behind where the fireball was: a trail up the sky.
        StageLook::AddParticles(fireball->transform(), "Trail", {0, 0, 0},
                                {.duration = 1.0f,
                                 .looping = true,
                                 .startLifetime = 0.4f,
                                 .startSpeed = 1.5f,
                                 .startSize = 1.1f,
                                 .startColor = {1.0f, 0.38f, 0.08f, 0.6f},
                                 .maxParticles = 96,
                                 .rateOverTime = 120.0f,
                                 .bursts = {},
                                 .shape = ParticleSystem::Shape::Sphere,
                                 .radius = 0.4f,
                                 .worldSpace = true},
                                trail);
        // Once down, the fireball puffs out as the blast takes over: left lying on the road for
        // the attack's whole life, its fire and trail would hide what stands behind it.
        StageLook::Fade(*fireball, Meteor::FallSeconds, 0.15f, 1.4f);

        GameObject* explosion = GameObject::Create("Explosion", &root->transform());
        static const BlastLook look{
            .fire = StageLook::Glow("MeteorBlastFire", {1.0f, 0.45f, 0.1f, 0.9f}),
            .core = StageLook::Glow("MeteorBlastCore", {1.0f, 0.9f, 0.55f, 1})};
        // The 1.4 sizes the fire and the radius only the ring: the ball starts 1.6 * 1.4 = 2.24
        // across and swells to about 4.9, whatever the volume's radius is.
        AddBlast(explosion->transform(), 1.4f, Meteor::VolumeRadius, look);

        root->AddComponent<game::AttackActorMeteor>()->Configure(
            {.attackCollisionAttribute = attribute,
             .collisionRoot = &attribute->gameObject(),
             .effectFireball = fireball,
             .effectExplosion = explosion});
        return root;
    });
    return prefab;
}

const platform::Prefab& DrumCanBombPrefab() {
    static const platform::Prefab prefab("DrumCanBomb", [] {
        GameObject* root = GameObject::Create("DrumCanBomb");
        using Bomb = game::AttackActorDrumCanBomb;
        game::AttackCollisionAttribute* attribute =
            AddBallVolume(*root, Bomb::VolumeRadius, Bomb::VolumeCenterHeight);
        static const BlastLook look{
            .fire = StageLook::Glow("CanBlastFire", {1.0f, 0.3f, 0.06f, 0.9f}),
            .core = StageLook::Glow("CanBlastCore", {1.0f, 0.8f, 0.35f, 1})};
        // The blast hangs directly on the root, as there is no falling phase to keep apart from it
        // and the actor is given no effect objects. Its ball starts 1.6 across.
        AddBlast(root->transform(), 1.0f, Bomb::VolumeRadius, look);
        root->AddComponent<game::AttackActorDrumCanBomb>()->Configure(
            {.attackCollisionAttribute = attribute, .collisionRoot = &attribute->gameObject()});
        return root;
    });
    return prefab;
}

std::vector<platform::Prefab> AttackPrefabs() {
    // The braced list copies the three prefabs, so changing the returned vector leaves the
    // functions' own statics in place. The first call also builds those that have not been used
    // yet.
    return {ThunderPrefab(), MeteorPrefab(), DrumCanBombPrefab()};
}

}  // namespace content
