/*
 * Builds the player and zombie templates from one shared skeleton: a root with the walking
 * capsule, a child that holds the animated figure, and a child that holds the trigger volume. The
 * skeleton builder hands back pointers to the pieces; each template then dresses the figure, hangs
 * extra parts on its joints and passes the pointers to its actor through Configure. That call
 * comes last, once everything it points to exists. Materials are function-local statics, made on
 * the first build and shared by later ones, so changing one affects every character that uses it.
 */
#include "content/stage/CharacterPrefabs.h"

#include "content/animation/HumanoidAnimation.h"
#include "content/animation/HumanoidBody.h"
#include "content/stage/FigureLook.h"
#include "content/stage/StageLook.h"
#include "game/player/ActorBody.h"
#include "game/player/PlayerActor.h"
#include "game/stage/EnemyActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/BlobShadow.h"
#include "toolkit/KivCollisionObserver.h"
#include "toolkit/KivTriggerObserver.h"

namespace content {

using platform::GameObject;
using platform::PrimitiveType;
using platform::Transform;
using platform::Vector3;

namespace {

// The parts every character has: a walking capsule on the root, a shadow under it, a collision
// observer beside it, and a trigger capsule on a child, sized as game::ActorBody gives them.
struct Character {
    GameObject* root;
    platform::CharacterController* controller;
    toolkit::KivCollisionObserver* collisionObserver;
    toolkit::KivTriggerObserver* triggerObserver;
    platform::BlobShadow* shadow;
    GameObject* body;
    platform::Animator* animator;
    HumanoidBody figure;
};

// The two characters differ here only in names, trigger radius and animator controller; the
// walking capsule, the shadow and the trigger's height are common to both, so a change to those
// alters player and zombie alike.
Character BuildCharacter(const char* name, const char* triggerName, float triggerRadius,
                         std::shared_ptr<const platform::AnimatorController> controller) {
    // The struct gives its pointers no initial values, so they are indeterminate until assigned.
    // Each one is set below before the return, and a new field needs the same care.
    Character character;
    character.root = GameObject::Create(name);
    character.controller = character.root->AddComponent<platform::CharacterController>();
    using game::ActorBody;
    character.controller->SetRadius(ActorBody::ControllerRadius);
    character.controller->SetHeight(ActorBody::ControllerHeight);
    // Raised by half its height, so that the capsule stands on the root's origin rather than being
    // centred on it.
    character.controller->SetCenter({0, ActorBody::ControllerHeight / 2, 0});
    character.collisionObserver = character.root->AddComponent<toolkit::KivCollisionObserver>();
    character.shadow = character.root->AddComponent<platform::BlobShadow>(
        platform::BlobShadow::Settings{.radius = 0.6f, .opacity = 0.55f});

    // The figure hangs from a child of its own, which the actors receive as characterRoot, so it
    // can be handled apart from the root that carries the walking capsule.
    character.body = GameObject::Create("Body", &character.root->transform());
    character.figure = HumanoidBody::Build(character.body->transform());
    // The controller is moved into the animator, so the parameter is empty from here on.
    character.animator = character.body->AddComponent<platform::Animator>(std::move(controller));

    GameObject* trigger = GameObject::Create(triggerName, &character.root->transform());
    auto* volume = trigger->AddComponent<platform::CapsuleCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(triggerRadius);
    volume->SetHeight(ActorBody::TriggerHeight);
    volume->SetCenter({0, ActorBody::TriggerHeight / 2, 0});
    // The observer sits on the same object as the trigger capsule, not on the root, which keeps it
    // apart from the walking capsule and its collision observer.
    character.triggerObserver = trigger->AddComponent<toolkit::KivTriggerObserver>();
    return character;
}

// Three glowing chevrons on the road ahead of the runner, pointing the way for the first
// seconds of the run, then fading away. They start well ahead of the runner: from the camera
// behind it, the road a few units ahead lies at the height of its head on screen, where the
// chevrons would ring the head like a halo instead of pointing down the road.
GameObject* BuildHelp(Transform& parent) {
    GameObject* help = GameObject::Create("Help", &parent);
    static const auto glow = StageLook::Glow("HelpArrow", {1.0f, 0.85f, 0.2f, 0.9f});
    for (int i = 0; i < 3; ++i) {
        // The chevrons stand at z = 6.5, 8.1 and 9.7.
        const float z = 6.5f + 1.6f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            // Two bars make one chevron. Each is 1.15 long and turned 40 degrees inwards, so its
            // far end moves 0.575 × sin 40° ≈ 0.37 towards the middle, almost all of its 0.4
            // offset. The far ends nearly meet and the tip points along +Z.
            StageLook::AddPart(help->transform(), "Chevron", PrimitiveType::Cube, glow,
                               {0.4f * side, 0.03f, z}, {0.2f, 0.02f, 1.15f},
                               {0, -40.0f * side, 0});
        }
    }
    StageLook::Fade(*help, 2.5f, 0.6f, 1.0f);
    // Built switched off; the player actor gets it as helpRoot.
    help->SetActive(false);
    return help;
}

}  // namespace

const platform::Prefab& PlayerPrefab() {
    static const platform::Prefab prefab("Player", [] {
        Character player = BuildCharacter("Player", "Trigger", game::PlayerActor::TriggerRadius,
                                          HumanoidAnimation::PlayerController());
        static const auto skin = StageLook::Lit("PlayerSkin", {1.0f, 0.78f, 0.6f, 1});
        // Being static, the look holds its shared materials for the rest of the program. Head and
        // arms use the same skin material.
        static const FigureLook look{
            .torso = StageLook::Lit("PlayerShirt", {0.1f, 0.5f, 1.0f, 1}),
            .hips = StageLook::Lit("PlayerShorts", {0.1f, 0.13f, 0.35f, 1}),
            .head = skin,
            .arms = skin,
            .legs = StageLook::Lit("PlayerTights", {0.95f, 0.95f, 0.97f, 1}),
        };
        look.Dress(player.figure);
        static const auto cap = StageLook::Lit("PlayerCap", {1.0f, 0.8f, 0.05f, 1});
        static const auto shoes = StageLook::Lit("PlayerShoes", {1.0f, 0.28f, 0.12f, 1});
        // Extra parts hang from the joint and not from the bone's shape, because the shape carries
        // a scale that would stretch them.
        Transform& head = *player.figure.head.joint;
        StageLook::AddPart(head, "Cap", PrimitiveType::Sphere, cap, {0, 0.21f, -0.01f},
                           {0.27f, 0.15f, 0.27f});
        StageLook::AddPart(head, "Brim", PrimitiveType::Cube, cap, {0, 0.17f, 0.13f},
                           {0.22f, 0.03f, 0.14f});
        for (Transform* leg : {player.figure.legL.joint, player.figure.legR.joint}) {
            // The shoe is set 0.05 forward, so it reaches from 0.09 behind the leg's axis to 0.19
            // in front of it and the toes point along +Z, the way the runner faces.
            StageLook::AddPart(*leg, "Shoe", PrimitiveType::Cube, shoes, {0, -0.9f, 0.05f},
                               {0.17f, 0.1f, 0.28f});
        }
        GameObject* help = BuildHelp(player.root->transform());

        // The shadow is not handed over here, unlike for the zombie, whose actor takes it.
        player.root->AddComponent<game::PlayerActor>()->Configure(
            {.triggerObserver = player.triggerObserver,
             .collisionObserver = player.collisionObserver,
             .characterController = player.controller,
             .helpRoot = help,
             .characterRoot = player.body,
             .animator = player.animator});
        return player.root;
    });
    return prefab;
}

const platform::Prefab& ZombiePrefab() {
    static const platform::Prefab prefab("Zombie", [] {
        Character zombie = BuildCharacter("Zombie", "Hitbox", game::EnemyActor::HitboxRadius,
                                          HumanoidAnimation::ZombieController());
        static const auto skin = StageLook::Lit("ZombieSkin", {0.45f, 0.8f, 0.3f, 1});
        // One material for hips and legs, so the trousers read as a single garment.
        static const auto jeans = StageLook::Lit("ZombieJeans", {0.2f, 0.24f, 0.4f, 1});
        static const FigureLook look{
            .torso = StageLook::Lit("ZombieShirt", {0.58f, 0.28f, 0.7f, 1}),
            .hips = jeans,
            .head = skin,
            .arms = skin,
            .legs = jeans,
        };
        look.Dress(zombie.figure);
        static const auto eyes = StageLook::Haze("ZombieEyes", {1.0f, 0.1f, 0.05f, 1});
        static const auto hair = StageLook::Lit("ZombieHair", {0.16f, 0.14f, 0.12f, 1});
        Transform& head = *zombie.figure.head.joint;
        for (float side : {-1.0f, 1.0f}) {
            // The eyes are mirrored about the middle of the face and pushed towards +Z, the side
            // the zombie faces.
            StageLook::AddPart(head, "Eye", PrimitiveType::Cube, eyes,
                               {0.055f * side, 0.15f, 0.115f}, {0.05f, 0.04f, 0.02f});
        }
        // Shifted a little to one side and rolled by 8 degrees, so the hair sits askew.
        StageLook::AddPart(head, "Hair", PrimitiveType::Cube, hair, {0.02f, 0.24f, -0.02f},
                           {0.22f, 0.05f, 0.2f}, {0, 0, 8});

        // The trigger observer passed here belongs to the Hitbox child, while the collision
        // observer and the controller sit on the root.
        zombie.root->AddComponent<game::EnemyActor>()->Configure(
            {.triggerObserver = zombie.triggerObserver,
             .collisionObserver = zombie.collisionObserver,
             .characterController = zombie.controller,
             .characterRoot = zombie.body,
             .animator = zombie.animator,
             .shadow = zombie.shadow});
        return zombie.root;
    });
    return prefab;
}

}  // namespace content
