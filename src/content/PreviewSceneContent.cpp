/*
 * Lays out a fixed street scene and keeps its short-lived pieces repeating. The standing pieces
 * are instantiated once from the stage prefabs; the attacks and effects go through their own
 * managers, configured here with templates and a root object each. Small closures wrap the calls
 * to those managers, and PreviewShowcase fires them on a timeline. The managers therefore have to
 * exist before the timeline is put together.
 */
#include "content/PreviewSceneContent.h"

#include "audio/KivSoundManager.h"
#include "content/PreviewShowcase.h"
#include "content/sounds/GameSounds.h"
#include "content/stage/AttackPrefabs.h"
#include "content/stage/CharacterPrefabs.h"
#include "content/stage/EffectPrefabs.h"
#include "content/stage/PropPrefabs.h"
#include "content/stage/SceneryPrefabs.h"
#include "game/player/PlayerActor.h"
#include "game/stage/AttackManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"

namespace content {

using platform::GameObject;
using platform::Vector3;
using EAttackType = game::AttackManager::EAttackType;
using EEffectType = game::EffectManager::EEffectType;

namespace {

// Instantiates a prefab and sets its world position and its turn about the vertical axis in
// degrees; any rotation the prefab had is replaced.
GameObject* Place(const platform::Prefab& prefab, const Vector3& position, float yaw = 0.0f) {
    GameObject* object = platform::Instantiate(prefab);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles({0, yaw, 0});
    return object;
}

// A zombie coming at the camera, in its run or lying dead.
void PlaceZombie(const Vector3& position, float yaw, bool dead) {
    // A living zombie is left in the state its prefab starts in. A dead one gets the dead material
    // and its death animation at normalised time 1, the last pose, so it is lying down from the
    // start instead of falling.
    GameObject* zombie = Place(ZombiePrefab(), position, yaw);
    auto* animator = zombie->GetComponentInChildren<platform::Animator>();
    if (dead) {
        zombie->GetComponent<game::EnemyActor>()->SetDeadMaterial();
        animator->Play("Death", 0, 1.0f);
    }
}

}  // namespace

void BuildPreviewScene(platform::Scene& /*scene*/) {
    BuildStageAtmosphere();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 5.2f, -7.0f});
    // The position has to be set first, because LookAt turns the camera from where it stands. It
    // sits 7 behind the player and 5.2 up, and looks at a point 8 ahead.
    cameraObject->transform().LookAt({0, 0.9f, 8.0f});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetTaggedMain(true);
    camera->SetFieldOfView(60.0f);

    Place(RoadPrefab(90.0f), {0, 0, -15});
    for (int side = 0; side < 2; ++side) {
        // The left row is the right one turned round, starting at the far end.
        const bool right = side == 0;
        // Nine buildings at a pitch of 10 span 90, from -12 to 78. The left row starts at 78 and,
        // turned by 180 degrees, runs back to -12, so both rows cover the same stretch with their
        // fronts to the road.
        Place(BuildingRowPrefab(9, 10.0f, right ? 1u : 2u),
              {right ? 5.0f : -5.0f, 0, right ? -12.0f : 78.0f}, right ? 0.0f : 180.0f);
    }
    Place(GoalPrefab(7.0f), {0, 0, 26});

    GameObject* player = Place(PlayerPrefab(), {PreviewLayout::PlayerX, 0, PreviewLayout::PlayerZ});
    player->GetComponent<game::PlayerActor>()->ShowHelp();
    player->GetComponentInChildren<platform::Animator>()->Play("FastRun", 0, 0.0f);
    GameObject* marker = Place(AttackMarkerPrefab(), {-1.7f, 0, 4.6f});
    // Switched on explicitly, so that the marker shows whatever state its prefab leaves it in.
    marker->SetActive(true);

    // Pieces placed through PreviewLayout stand where a look can be checked; the literal positions
    // are shared only with the shots below, so the two must be moved together. The thunder strikes
    // the second zombie at (-1.2, 12), and CrushDead plays on the dead one at (1.0, 15.5).
    PlaceZombie({PreviewLayout::ZombieX, 0, PreviewLayout::ZombieZ}, 190.0f, false);
    PlaceZombie({-1.2f, 0, 12.0f}, 170.0f, false);
    PlaceZombie({1.0f, 0, 15.5f}, 200.0f, true);
    Place(DrumCanPrefab(), {PreviewLayout::CanX, 0, PreviewLayout::CanZ});
    Place(DrumCanPrefab(), {-2.6f, 0, 17.0f});

    // The attacks' strikes and blasts are heard as in a level; started on its own, the scene
    // brings a sound manager of its own.
    if (platform::FindFirstObjectByType<audio::KivSoundManager>() == nullptr) {
        GameObject::Create("Sounds")->AddComponent<audio::KivSoundManager>();
        audio::KivSoundManager::InitializeSE(SynthesizeSoundEffects());
    }

    GameObject* attackRoot = GameObject::Create("Attacks");
    auto* attacks = GameObject::Create("AttackManager")->AddComponent<game::AttackManager>();
    attacks->Configure({.templates = AttackPrefabs(), .templateRoot = &attackRoot->transform()});
    GameObject* effectRoot = GameObject::Create("Effects");
    auto* effects = GameObject::Create("EffectManager")->AddComponent<game::EffectManager>();
    effects->Configure({.templates = EffectPrefabs(), .templateRoot = &effectRoot->transform()});

    // The closures keep bare manager pointers and copies of the other values. They may run for as
    // long as the showcase updates, so the managers must live at least as long as it does.
    const auto attack = [attacks](EAttackType type, Vector3 at) {
        return [attacks, type, at] { attacks->Set(type, at, nullptr); };
    };
    const auto effect = [effects](EEffectType type, Vector3 at, int variant) {
        return [effects, type, at, variant] { effects->Play(type, at, nullptr, variant); };
    };
    // The meteor that explodes goes first, so that its blast and the others' strikes show
    // together about 0.8 s into the cycle.
    constexpr float Together = PreviewLayout::ShowcaseSeconds - 0.2f;
    GameObject::Create("Showcase")
        ->AddComponent<PreviewShowcase>()
        ->Configure(
            {.period = 2.5f,
             .shots = {{0.0f, attack(EAttackType::Meteor, {0.3f, 0, 20.0f})},
                       {Together, attack(EAttackType::Thunder, {-1.2f, 0, 12.0f})},
                       {Together, attack(EAttackType::Meteor, {2.2f, 0, 34.0f})},
                       {Together, attack(EAttackType::DrumCanBomb, {2.6f, 0, 18.5f})},
                       {Together, effect(EEffectType::BreakBlock, {-3.0f, 0.4f, 8.0f}, 2)},
                       {Together, effect(EEffectType::CrushDead, {1.0f, 0.3f, 15.5f}, 0)},
                       {Together, effect(EEffectType::CoinGetPlayer, {-2.2f, 0.2f, 2.2f}, 0)},
                       {Together, effect(EEffectType::CoinGetItem, {2.4f, 0.0f, 3.2f}, 1)}}});
}

}  // namespace content
