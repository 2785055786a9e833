/*
 * Turns one level's data into a populated scene. BuildLevelScene runs the small builders in turn:
 * ground, scenery and goal stand on their own, while the player, zombie and drum-can builders each
 * return the manager whose objects they placed, and those pointers go to InGameScene at the end.
 * Level positions are flat, with a Vector2's y running along world z, and facings are degrees
 * about the vertical axis.
 */
#include "content/LevelSceneContent.h"

#include <cmath>

#include "content/InGameCanvasContent.h"
#include "content/SystemObject.h"
#include "content/stage/AttackPrefabs.h"
#include "content/stage/CharacterPrefabs.h"
#include "content/stage/EffectPrefabs.h"
#include "content/stage/PropPrefabs.h"
#include "content/stage/SceneryPrefabs.h"
#include "content/stage/StageLook.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelContext.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/screens/UIManager.h"
#include "game/stage/AttackManager.h"
#include "game/stage/CameraManager.h"
#include "game/stage/DirectionManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyAwakeCollisionAttribute.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "shell/GameSystem.h"

namespace content {

namespace {

using game::LevelContext;
using platform::GameObject;
using platform::Vector3;

// Makes a copy of `prefab` under `parent`, standing at a ground point with a facing.
GameObject* Place(const platform::Prefab& prefab, platform::Transform* parent,
                  const platform::Vector2& at, float facing) {
    GameObject* object = platform::Instantiate(prefab, parent, false);
    object->transform().SetPosition(LevelContext::OnGround(at));
    object->transform().SetEulerAngles({0.0f, facing, 0.0f});
    return object;
}

// The road down the ground's middle, with grass out to the ground's edges; the whole ground is
// one solid box on the layer the aiming ray hits.
void BuildGround(const LevelContext& level) {
    const LevelContext::Area& ground = level.Ground();
    // Half the width the road leaves over, one strip for each side: a ground 40 wide with a road
    // of 8 gives 16. A road wider than the ground would make this negative.
    const float verge = (ground.size.x - level.RoadWidth()) * 0.5f;
    GameObject* road = platform::Instantiate(RoadPrefab(ground.size.y, level.RoadWidth(), verge));
    // The road is placed by its near edge, not its middle, so half the length comes off: a ground
    // centred at 50 and 100 long starts at z = 0.
    road->transform().SetPosition({ground.center.x, 0.0f, ground.center.y - ground.size.y * 0.5f});
}

void BuildTree(platform::Transform* parent, const LevelContext::Scenery& item) {
    // The statics make the two materials once, on the first tree, and later trees are given the
    // same two.
    static const auto bark = StageLook::Lit("Bark", {0.42f, 0.30f, 0.20f, 1.0f});
    static const auto leaves = StageLook::Lit("Leaves", {0.30f, 0.56f, 0.28f, 1.0f});
    GameObject* tree = GameObject::Create("Tree", parent);
    tree->transform().SetPosition(LevelContext::OnGround(item.position));
    tree->transform().SetEulerAngles({0.0f, item.facing, 0.0f});
    // The parts below are laid out for a tree of size 1 and stretched by this scale: at a height
    // of 2, the crown's offset of 0.72 ends up 1.44 above the tree's foot.
    tree->transform().SetLocalScale(item.size);
    StageLook::AddPart(tree->transform(), "Trunk", platform::PrimitiveType::Cylinder, bark,
                       {0.0f, 0.35f, 0.0f}, {0.18f, 0.35f, 0.18f});
    StageLook::AddPart(tree->transform(), "Crown", platform::PrimitiveType::Sphere, leaves,
                       {0.0f, 0.72f, 0.0f}, {0.9f, 0.6f, 0.9f});
}

void BuildRock(platform::Transform* parent, const LevelContext::Scenery& item) {
    static const auto stone = StageLook::Lit("Stone", {0.55f, 0.55f, 0.52f, 1.0f});
    GameObject* rock = GameObject::Create("Rock", parent);
    rock->transform().SetPosition(LevelContext::OnGround(item.position));
    rock->transform().SetEulerAngles({0.0f, item.facing, 0.0f});
    rock->transform().SetLocalScale(item.size);
    StageLook::AddPart(rock->transform(), "Stone", platform::PrimitiveType::Sphere, stone,
                       {0.0f, 0.3f, 0.0f}, {1.0f, 0.6f, 0.8f}, {0.0f, 20.0f, 8.0f});
}

void BuildScenery(const LevelContext& level) {
    platform::Transform* root = &GameObject::Create("Scenery")->transform();
    for (const LevelContext::Scenery& item : level.SceneryItems()) {
        switch (item.kind) {
            case LevelContext::Scenery::EKind::Buildings:
                // A row is described by count, spacing and variant; the item's size is not read
                // here, unlike for trees and rocks.
                Place(BuildingRowPrefab(item.count, item.spacing,
                                        static_cast<uint32_t>(item.variant)),
                      root, item.position, item.facing);
                break;
            case LevelContext::Scenery::EKind::Tree:
                BuildTree(root, item);
                break;
            case LevelContext::Scenery::EKind::Rock:
                BuildRock(root, item);
                break;
        }
    }
}

// The facing of the path's start, in degrees.
float StartFacing(const platform::BezierPath& path) {
    const Vector3 direction =
        path.GetDirectionAtDistance(0.0f, platform::EndOfPathInstruction::Stop);
    // x comes first so that the angle is a yaw measured from +z towards +x: a path leaving along
    // +z gives 0, along +x 90, along -x -90. The y part is left out, so a slope at the start does
    // not tilt the result.
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Stands the player on the first path point, turned along the path's start. The level needs at
// least one path point, since front() on an empty list is undefined. The level's speed is set on
// the placed copy, not on the prefab.
game::PlayerManager* BuildPlayer(const LevelContext& level) {
    GameObject* root = GameObject::Create("PlayerManager");
    GameObject* player = Place(PlayerPrefab(), &root->transform(), level.PathPoints().front(),
                               StartFacing(level.MovePath()));
    player->GetComponent<game::PlayerActor>()->SetMoveSpeed(level.PlayerSpeed());
    return root->AddComponent<game::PlayerManager>();
}

// Places the zombies before the wake volumes, because a volume names its zombies by their index in
// the level's list. The local vector keeps that order, so the loop has to add exactly one entry
// per zombie; skipping one would make volumes wake the wrong zombies.
game::EnemyManager* BuildZombies(const LevelContext& level) {
    GameObject* root = GameObject::Create("EnemyManager");
    std::vector<platform::Ref<game::EnemyActor>> zombies;
    for (const LevelContext::Zombie& zombie : level.Zombies()) {
        GameObject* object =
            Place(ZombiePrefab(), &root->transform(), zombie.position, zombie.facing);
        auto* actor = object->GetComponent<game::EnemyActor>();
        // Changes a copy of the actor's settings and hands back the whole set, so whatever is not
        // overwritten here keeps the prefab's value.
        game::EnemyActor::Settings settings = actor->GetSettings();
        settings.isAutoAwake = zombie.autoWake;
        settings.moveSpeed = zombie.speed;
        actor->Configure(std::move(settings));
        zombies.emplace_back(actor);
    }
    for (const LevelContext::WakeVolume& volume : level.WakeVolumes()) {
        // The area is flat, so its y becomes the depth and the height is fixed: an area of 4 by 6
        // gives a box 4 wide, 3 high and 6 deep.
        const Vector3 size{volume.area.size.x, 3.0f, volume.area.size.y};
        GameObject* object = Place(WakeVolumePrefab(size), nullptr, volume.area.center, 0.0f);
        std::vector<platform::Ref<game::EnemyActor>> woken;
        for (const std::size_t index : volume.zombies) {
            // Indexing is unchecked, so each index must be below the number of zombies. The
            // reference is copied, so several volumes can list the same zombie.
            woken.push_back(zombies[index]);
        }
        object->GetComponent<game::EnemyAwakeCollisionAttribute>()->Configure(
            {.enemys = std::move(woken)});
    }
    auto* manager = root->AddComponent<game::EnemyManager>();
    manager->Configure({.speedUpInterval = level.SpeedUpInterval(),
                        .addSpeedFromInterval = level.AddSpeedFromInterval()});
    return manager;
}

// The manager is made even when the level lists no drum cans, so the hub still gets one.
game::GimmickManager* BuildDrumCans(const LevelContext& level) {
    GameObject* root = GameObject::Create("GimmickManager");
    for (const LevelContext::DrumCan& can : level.DrumCans()) {
        Place(DrumCanPrefab(), &root->transform(), can.position, 0.0f);
    }
    return root->AddComponent<game::GimmickManager>();
}

// The goal gate across the goal box: its trigger as wide and as deep as the box.
void BuildGoal(const LevelContext& level) {
    const LevelContext::Area& goal = level.Goal();
    GameObject* gate = Place(GoalPrefab(goal.size.x), nullptr, goal.center, 0.0f);
    // The prefab takes only the width; the depth is set here and the height stays as the prefab
    // has it. A goal of 6 by 2 gives a trigger 6 wide and 2 deep.
    if (auto* box = gate->GetComponent<platform::BoxCollider>()) {
        box->SetSize({goal.size.x, box->Size().y, goal.size.y});
    }
}

// Confetti over the goal, built hidden: the clear restarts it by switching it off and on.
GameObject* BuildClearEffect(const LevelContext& level) {
    GameObject* effect = GameObject::Create("ClearEffect");
    effect->transform().SetPosition(LevelContext::OnGround(level.Goal().center) +
                                    Vector3(0.0f, 0.5f, 0.0f));
    effect->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    const platform::Color colours[] = {
        {1.0f, 0.82f, 0.2f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.5f, 1.0f}};
    for (const platform::Color& colour : colours) {
        // One system per colour, each firing 25 pieces at the start and 20 more at 0.3 s: 135 in
        // all, the last gone about 2.8 s after the start. A goal 10 wide gives a radius of 4.
        GameObject* burst = GameObject::Create("Confetti", &effect->transform());
        auto* particles = burst->AddComponent<platform::ParticleSystem>();
        particles->Configure({.duration = 1.0f,
                              .looping = false,
                              .startLifetime = 2.5f,
                              .startSpeed = 8.0f,
                              .startSize = 0.18f,
                              .startColor = colour,
                              .gravityModifier = 0.5f,
                              .rateOverTime = 0.0f,
                              .bursts = {{.time = 0.0f, .count = 25}, {.time = 0.3f, .count = 20}},
                              .coneAngle = 35.0f,
                              .radius = level.Goal().size.x * 0.4f,
                              .worldSpace = true});
        particles->SetSharedMaterial(StageLook::Glow("Confetti", colour));
    }
    // The bursts are children of this object, so switching it alone covers all three.
    effect->SetActive(false);
    return effect;
}

}  // namespace

// The level must not be null, as it is dereferenced throughout. The game context is used only when
// no GameSystem exists yet; otherwise it is ignored. The scene argument goes unused, since the
// objects are made by calls that take no scene. Each manager has to exist before the hub's
// Configure at the end, which receives them all.
void BuildLevelScene(platform::Scene&, const std::shared_ptr<const LevelContext>& level,
                     const std::shared_ptr<const game::GameContext>& gameContext) {
    // Started directly, there is no boot scene to have brought the system components.
    if (platform::FindFirstObjectByType<shell::GameSystem>() == nullptr) {
        BuildSystemObject(true, gameContext);
    }
    BuildStageAtmosphere();
    // The camera gets no position here; the level's offset goes to the CameraManager below,
    // together with this camera.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetTaggedMain(true);
    camera->SetFieldOfView(60.0f);

    BuildGround(*level);
    BuildScenery(*level);
    BuildGoal(*level);

    GameObject* marker = platform::Instantiate(AttackMarkerPrefab());
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gameManager->Configure({
        .enableBGM = level->Music(),
        .clearEffect = BuildClearEffect(*level),
        .attackMarker = marker,
        // The path lives as long as the level data that holds it.
        .movePath = std::shared_ptr<const platform::BezierPath>(level, &level->MovePath()),
    });
    GameObject* effectRoot = GameObject::Create("Effects");
    auto* effectManager = GameObject::Create("EffectManager")->AddComponent<game::EffectManager>();
    effectManager->Configure(
        {.templates = EffectPrefabs(), .templateRoot = &effectRoot->transform()});
    auto* directionManager =
        GameObject::Create("DirectionManager")->AddComponent<game::DirectionManager>();
    game::PlayerManager* playerManager = BuildPlayer(*level);
    game::EnemyManager* enemyManager = BuildZombies(*level);
    game::GimmickManager* gimmickManager = BuildDrumCans(*level);
    GameObject* attackRoot = GameObject::Create("Attacks");
    auto* attackManager = GameObject::Create("AttackManager")->AddComponent<game::AttackManager>();
    attackManager->Configure(
        {.templates = AttackPrefabs(), .templateRoot = &attackRoot->transform()});
    auto* cameraManager = GameObject::Create("CameraManager")->AddComponent<game::CameraManager>();
    cameraManager->Configure(
        {.camera = camera, .shaker = nullptr, .positionOffset = level->CameraOffset()});
    GameObject* canvas = platform::Instantiate(InGameCanvas());
    // Read from the instantiated copy, not the prefab, so the hub works with the UIManager that is
    // in this scene.
    auto* uiManager = canvas->GetComponent<game::UIManager>();

    // Last: the hub initialises the managers in its Awake.
    GameObject::Create("InGameScene")
        ->AddComponent<game::InGameScene>()
        ->Configure({
            .gameManager = gameManager,
            .effectManager = effectManager,
            .directionManager = directionManager,
            .playerManager = playerManager,
            .enemyManager = enemyManager,
            .gimmickManager = gimmickManager,
            .attackManager = attackManager,
            .cameraManager = cameraManager,
            .uiManager = uiManager,
            .level = level->Level(),
        });
}

}  // namespace content
