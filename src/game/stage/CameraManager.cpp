/*
 * Places the camera each frame from the target's position and facing. OnInitialize picks the
 * target and subscribes to the start and the clear; the clear only starts a clock, which
 * LateUpdate advances and turns into a blend from the play view to the clear view. The main player
 * must exist when OnInitialize runs, since the target is taken nowhere else.
 */
#include "game/stage/CameraManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/player/PlayerManager.h"
#include "game/stage/ShakeableTransform.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace game {

void CameraManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    if (platform::Camera* camera = _settings.camera.Get()) {
        // Added to the modes already set, so that other requests are kept.
        camera->SetDepthTextureMode(camera->GetDepthTextureMode() |
                                    platform::DepthTextureMode::Depth);
    }
    const PlayerManager* playerManager = inGameScene.PlayerManager();
    const PlayerActor* mainPlayer =
        playerManager != nullptr ? playerManager->MainPlayer() : nullptr;
    _target = mainPlayer != nullptr ? &mainPlayer->gameObject() : nullptr;
    if (GameManager* gameManager = inGameScene.GameManager()) {
        gameManager->OnGameStartObserver().Subscribe(
            *this, [this](GameManager* const&) { _state.ChangeState(EState::Move); });
        gameManager->OnGameClearObserver().Subscribe(
            *this, [this](GameManager* const&) { _sinceClear = 0.0f; });
    }
}

void CameraManager::SetCameraShake(float power) {
    if (ShakeableTransform* shaker = _settings.shaker.Get()) {
        shaker->InduceStress(power);
    }
}

// After every update of the frame, so the camera sees where the player ended up.
void CameraManager::LateUpdate() {
    // Outside Move the clear clock stands still too, as it is advanced further down.
    if (_state.CurrentState() != EState::Move) {
        return;
    }
    platform::Camera* camera = _settings.camera.Get();
    const platform::GameObject* target = _target.Get();
    if (camera == nullptr || target == nullptr) {
        return;
    }
    const platform::Vector3 p = target->transform().Position();
    const platform::Vector3 f = target->transform().Forward();
    const platform::Vector3& offset = _settings.positionOffset;
    // The height is the offset itself, not relative to the player.
    float height = offset.y;
    platform::Vector3 aim = p;
    if (_sinceClear && _settings.clearView) {
        const ClearView& clear = *_settings.clearView;
        *_sinceClear += platform::Time::DeltaTime();
        // A blend time of 0 or less takes the clear view at once and avoids dividing by zero.
        const float t = clear.seconds > 0.0f ? std::min(1.0f, *_sinceClear / clear.seconds) : 1.0f;
        const float s = t * t * (3.0f - 2.0f * t);  // eases in and out
        // With a play height of 4, a clear height of 2.4 and a blend of 0.5 seconds, 0.125 seconds
        // in gives t 0.25, s about 0.16 and a height of about 3.75.
        height += (clear.height - height) * s;
        aim.y += clear.lookHeight * s;
    }
    platform::Transform& view = camera->transform();
    // Only the ground part of the facing is used, so an offset Z of -5 puts the camera 5 units
    // behind a target that faces level.
    view.SetPosition({p.x + f.x * offset.z, height, p.z + f.z * offset.z});
    view.LookAt(aim, platform::Vec3::Up);
}

}  // namespace game
