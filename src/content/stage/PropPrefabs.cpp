/*
 * Builds the props of a run: the drum can, the finish gate, the invisible wake volume and the
 * aiming marker. Props that react to contact carry a trigger volume on their root, next to the
 * component that gives the contact its meaning, and their visible parts are plain children without
 * colliders set up here. Templates without parameters are kept as single statics, while the gate
 * and the wake volume are made anew for each call, with their size copied into the recipe. The
 * marker has no volume; it gathers two sets of parts and hands both to its AimMarker.
 */
#include "content/stage/PropPrefabs.h"

#include "content/stage/StageLook.h"
#include "game/stage/AimMarker.h"
#include "game/stage/EnemyAwakeCollisionAttribute.h"
#include "game/stage/GimmickDrumCanActor.h"
#include "game/stage/StageCollisionAttribute.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/ProceduralTexture.h"
#include "toolkit/KivTriggerObserver.h"

namespace content {

using platform::GameObject;
using platform::PrimitiveType;
using platform::Transform;
using platform::Vector3;

namespace {

// The can is drawn as tall as its volume.
constexpr float CanHeight = game::GimmickDrumCanActor::VolumeHeight;

// The box is raised by half its height so that it stands on the object's origin: a height of 3
// puts the centre at 1.5 and the bottom at 0.
platform::BoxCollider* AddTriggerBox(GameObject& object, const Vector3& size) {
    auto* box = object.AddComponent<platform::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    return box;
}

// The texture is made once and shared, but each call makes a new material, because the tiling is
// stored on the material and differs between banner and line.
std::shared_ptr<platform::Material> Checkered(const char* name, const platform::Vector2& scale) {
    static const auto texture =
        platform::ProceduralTexture::Checker({.size = 64,
                                              .cells = 8,
                                              .first = {0.95f, 0.95f, 0.95f, 1},
                                              .second = {0.08f, 0.08f, 0.1f, 1}});
    // White leaves the colours of the texture as they are.
    auto material = StageLook::Lit(name, platform::Color::White());
    material->SetMainTexture(texture);
    material->SetMainTextureScale(scale);
    return material;
}

}  // namespace

const platform::Prefab& DrumCanPrefab() {
    static const platform::Prefab prefab("DrumCan", [] {
        GameObject* root = GameObject::Create("DrumCan");
        auto* volume = root->AddComponent<platform::CapsuleCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(game::GimmickDrumCanActor::VolumeRadius);
        volume->SetHeight(CanHeight);
        volume->SetCenter({0, CanHeight / 2, 0});
        // On the same object as the capsule, so that it observes that volume; the actor receives
        // it at the end.
        auto* observer = root->AddComponent<toolkit::KivTriggerObserver>();
        root->AddComponent<platform::BlobShadow>(
            platform::BlobShadow::Settings{.radius = 0.55f, .opacity = 0.5f});

        static const auto red = StageLook::Lit("DrumRed", {0.9f, 0.1f, 0.07f, 1});
        static const auto rim = StageLook::Lit("DrumRim", {0.35f, 0.08f, 0.06f, 1});
        static const auto hazard = StageLook::Lit("DrumHazard", {1.0f, 0.82f, 0.1f, 1});
        platform::Transform& can = root->transform();
        // The cylinder is 2 tall: half its scale along Y is the part's height.
        StageLook::AddPart(can, "Barrel", PrimitiveType::Cylinder, red, {0, CanHeight / 2, 0},
                           {0.8f, CanHeight / 2, 0.8f});
        // The lowest and highest rims stay 0.04 inside the ends. A rim is 0.06 tall, so the bottom
        // one spans 0.01 to 0.07. The two middle heights are fixed numbers and do not follow a
        // change of the volume's height.
        for (float y : {0.04f, 0.42f, 0.78f, CanHeight - 0.04f}) {
            StageLook::AddPart(can, "Rim", PrimitiveType::Cylinder, rim, {0, y, 0},
                               {0.84f, 0.03f, 0.84f});
        }
        // Centred on the top of the barrel, so half of its 0.03 thickness shows above it.
        StageLook::AddPart(can, "Lid", PrimitiveType::Cylinder, rim, {0, CanHeight, 0},
                           {0.7f, 0.015f, 0.7f});
        // A hazard diamond on each side, seen from whichever way the runner comes.
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
            // A pivot on the can's axis: turning it carries the diamond round to its side, so all
            // four share one offset. The diamond's outer face lies 0.39 + 0.02 = 0.41 from the
            // axis, just outside the barrel's radius of 0.4.
            GameObject* side = GameObject::Create("Side", &can);
            side->transform().SetLocalEulerAngles({0, yaw, 0});
            StageLook::AddPart(side->transform(), "Hazard", PrimitiveType::Cube, hazard,
                               {0, 0.6f, 0.39f}, {0.22f, 0.22f, 0.04f}, {0, 0, 45});
        }

        root->AddComponent<game::GimmickDrumCanActor>()->Configure({.triggerObserver = observer});
        return root;
    });
    return prefab;
}

platform::Prefab GoalPrefab(float width) {
    // The width is captured by value, since the recipe outlives this call. The statics inside are
    // shared by gates of every width, so nothing that depends on the width may become one.
    return platform::Prefab("Goal", [width] {
        GameObject* root = GameObject::Create("Goal");
        AddTriggerBox(*root, {width, 3.0f, 1.0f});
        root->AddComponent<game::StageCollisionAttribute>()->Configure(
            {.collisionType = game::StageCollisionAttribute::ECollisionType::Goal});

        static const auto post = StageLook::Lit("GoalPost", {0.96f, 0.96f, 0.98f, 1});
        static const auto glow = StageLook::Glow("GoalGlow", {1.0f, 0.75f, 0.15f, 0.9f});
        constexpr float PostHeight = 4.2f;
        platform::Transform& gate = root->transform();
        for (float side : {-1.0f, 1.0f}) {
            // Keeps the posts off the road: for a width of 8 they stand at 4.2, and their radius
            // of 0.15 leaves the inner side at 4.05.
            const float x = side * (width / 2 + 0.2f);
            StageLook::AddPart(gate, "Post", PrimitiveType::Cylinder, post, {x, PostHeight / 2, 0},
                               {0.3f, PostHeight / 2, 0.3f});
            StageLook::AddPart(gate, "Lamp", PrimitiveType::Sphere, glow,
                               {x, PostHeight + 0.15f, 0}, Vector3{0.45f});
        }
        // One texture tile holds 8 × 8 cells; the banner shows cells about 0.25 across.
        const float span = width + 0.8f;
        // For a width of 8 the span is 8.8, giving 4.4 tiles or 35.2 cells, each 0.25 across; half
        // a tile over the height of 1 gives 4 cells of the same 0.25, so the checks are square.
        StageLook::AddPart(gate, "Banner", PrimitiveType::Cube,
                           Checkered("GoalBanner", {span / 2.0f, 0.5f}), {0, PostHeight - 0.5f, 0},
                           {span, 1.0f, 0.12f});
        StageLook::AddPart(gate, "BannerGlow", PrimitiveType::Cube, glow,
                           {0, PostHeight + 0.02f, 0}, {span, 0.08f, 0.16f});
        // The same cell size as on the banner: 4 tiles over a width of 8 and a quarter tile over
        // 0.5 both give 0.25. The strip is 0.02 thick and rests on the road.
        StageLook::AddPart(gate, "Line", PrimitiveType::Cube,
                           Checkered("GoalLine", {width / 2.0f, 0.25f}), {0, 0.01f, 0},
                           {width, 0.02f, 0.5f});
        return root;
    });
}

platform::Prefab WakeVolumePrefab(const Vector3& size) {
    // The size is copied into the recipe, as the caller's vector may be gone by the time it runs.
    return platform::Prefab("WakeVolume", [size] {
        GameObject* root = GameObject::Create("WakeVolume");
        AddTriggerBox(*root, size);
        root->AddComponent<game::EnemyAwakeCollisionAttribute>();
        return root;
    });
}

const platform::Prefab& AttackMarkerPrefab() {
    static const platform::Prefab prefab("AttackMarker", [] {
        GameObject* root = GameObject::Create("AttackMarker");
        platform::Transform& marker = root->transform();
        // Scaled to the blast's radius: the ring's outer edge is where the attack reaches.
        GameObject* reach = GameObject::Create("Reach", &marker);
        game::AimMarker::Settings settings{.reach = &reach->transform()};
        // Each look: its ring and disc on the ground, its marks on the ring, and a beacon over
        // the aim point that a fingertip on the ring does not cover.
        const auto addLook = [&](const char* name, const platform::Color& colour, bool danger) {
            const auto glow = StageLook::Glow(danger ? "MarkerDanger" : "MarkerRing", colour);
            const auto haze = StageLook::Haze(danger ? "MarkerDangerDisc" : "MarkerDisc",
                                              {colour.r, colour.g, colour.b, 0.22f});
            // Ground parts hang under the scaled object and grow with the blast.
            GameObject* ground = GameObject::Create(name, &reach->transform());
            Transform& onGround = ground->transform();
            StageLook::AddMesh(onGround, "Ring", StageLook::RingMesh(), glow, {0, 0.04f, 0},
                               Vector3{1});
            StageLook::AddPart(onGround, "Disc", PrimitiveType::Cylinder, haze, {0, 0.03f, 0},
                               {1.7f, 0.01f, 1.7f});
            // The beacon hangs under the marker itself, so its pole and sign keep their size
            // whatever the radius.
            GameObject* beacon = GameObject::Create(name, &marker);
            Transform& over = beacon->transform();
            // Centred at half its length, so the pole runs from the ground to 2.8.
            StageLook::AddPart(over, "Pole", PrimitiveType::Cube, glow, {0, 1.4f, 0},
                               {0.05f, 2.8f, 0.05f});
            if (danger) {
                // A cross over the whole blast, and a warning sign: a square on its corner.
                for (float yaw : {45.0f, -45.0f}) {
                    // Each bar reaches 0.95 from the centre, just inside the ring's outer radius
                    // of 1.
                    StageLook::AddPart(onGround, "Cross", PrimitiveType::Cube, glow, {0, 0.05f, 0},
                                       {0.12f, 0.02f, 1.9f}, {0, yaw, 0});
                }
                // Turned on its corner, the square reaches 0.39 below its centre, to about 2.81,
                // so it balances on the tip of the pole.
                StageLook::AddPart(over, "Sign", PrimitiveType::Cube, glow, {0, 3.2f, 0},
                                   {0.55f, 0.55f, 0.05f}, {0, 0, 45.0f});
            } else {
                // Four ticks pointing in, and a chevron pointing down at the aim.
                for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
                    GameObject* arm = GameObject::Create("Tick", &onGround);
                    arm->transform().SetLocalEulerAngles({0, yaw, 0});
                    // Spans 0.95 to 1.35 from the centre, so the tick crosses the ring's outer
                    // edge and stands out beyond it.
                    StageLook::AddPart(arm->transform(), "Mesh", PrimitiveType::Cube, glow,
                                       {0, 0.04f, 1.15f}, {0.08f, 0.02f, 0.4f});
                }
                for (float side : {-1.0f, 1.0f}) {
                    // The bars rise outwards at 40 degrees. Half a bar covers 0.225 × cos 40° ≈
                    // 0.17 sideways, equal to its offset, so the inner ends meet in the middle as
                    // a downward tip.
                    StageLook::AddPart(over, "Chevron", PrimitiveType::Cube, glow,
                                       {0.17f * side, 3.1f, 0}, {0.45f, 0.09f, 0.05f},
                                       {0, 0, 40.0f * side});
                }
            }
            // Both objects of a look go into the same list, so that ring and beacon can be shown
            // or hidden together.
            auto& parts = danger ? settings.dangerParts : settings.safeParts;
            parts.emplace_back(ground);
            parts.emplace_back(beacon);
        };
        addLook("Safe", {0.3f, 0.95f, 1.0f, 1}, false);
        addLook("Danger", {1.0f, 0.18f, 0.12f, 1}, true);
        // Runs after both looks are added, since they fill the settings that are moved away here.
        root->AddComponent<game::AimMarker>()->Configure(std::move(settings));
        root->SetActive(false);
        return root;
    });
    return prefab;
}

}  // namespace content
