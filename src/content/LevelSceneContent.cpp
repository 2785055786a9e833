#include "content/LevelSceneContent.h"

#include "content/SystemObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/flow/LevelContext.h"
#include "game/player/PlayerManager.h"
#include "game/stage/AttackManager.h"
#include "game/stage/CameraManager.h"
#include "game/stage/DirectionManager.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EnemyManager.h"
#include "game/stage/GimmickManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/GameSystem.h"
#include "ui/UIManager.h"

namespace content {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr float GroundThickness = 1.0f;

// The walkable world: one slab whose top is at height 0, on the layer pick rays hit.
void BuildGround(const game::LevelContext::Area& ground) {
    GameObject* object = GameObject::Create("Ground");
    object->SetLayer(platform::LayerMask::GroundLayer);
    object->transform().SetPosition({ground.center.x, -GroundThickness * 0.5f, ground.center.y});
    object->transform().SetLocalScale({ground.size.x, GroundThickness, ground.size.y});
    auto material = std::make_shared<platform::Material>();
    material->SetMainColor({0.32f, 0.34f, 0.30f, 1.0f});
    object->AddComponent<platform::MeshRenderer>(
        platform::Mesh::Primitive(platform::PrimitiveType::Cube), material);
    object->AddComponent<platform::BoxCollider>();
}

}  // namespace

void BuildLevelScene(platform::Scene&, const game::LevelContext& level) {
    // Started directly, there is no boot scene to have brought the system components.
    if (platform::FindFirstObjectByType<shell::GameSystem>() == nullptr) {
        BuildSystemObject(true);
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetTaggedMain(true);
    camera->SetBackgroundColor({0.42f, 0.47f, 0.55f, 1.0f});
    cameraObject->transform().SetPosition(game::LevelContext::OnGround(level.PathPoints().front()) +
                                          level.CameraOffset());
    cameraObject->transform().LookAt(game::LevelContext::OnGround(level.PathPoints().front()));
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<platform::Light>();
    light->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    BuildGround(level.Ground());

    GameObject* managers = GameObject::Create("Managers");
    auto* gameManager = managers->AddComponent<game::GameManager>();
    auto* effectManager = managers->AddComponent<game::EffectManager>();
    auto* directionManager = managers->AddComponent<game::DirectionManager>();
    auto* playerManager = managers->AddComponent<game::PlayerManager>();
    auto* enemyManager = managers->AddComponent<game::EnemyManager>();
    auto* gimmickManager = managers->AddComponent<game::GimmickManager>();
    auto* attackManager = managers->AddComponent<game::AttackManager>();
    auto* cameraManager = managers->AddComponent<game::CameraManager>();
    auto* uiManager = managers->AddComponent<ui::UIManager>();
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
        });
}

}  // namespace content
