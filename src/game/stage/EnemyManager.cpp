/*
 * Gathers the zombies under the manager's object once, then works through the subscriptions made
 * in OnInitialize. A trigger contact kills, and the death it causes comes back through the
 * zombie's own stream to be counted. The game manager's streams walk the same list to wake, stop
 * or speed up the zombies, skipping entries whose zombie is gone.
 */
#include "game/stage/EnemyManager.h"

#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerManager.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "game/stage/EnemyActor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

void EnemyManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    for (EnemyActor* enemy : gameObject().GetComponentsInChildren<EnemyActor>()) {
        _enemyActors.emplace_back(enemy);
    }
    for (const platform::Ref<EnemyActor>& ref : _enemyActors) {
        EnemyActor& enemy = *ref;
        // Comes before the subscriptions because SetDead sends its event to the state machine
        // built here.
        enemy.Initialize();
        const platform::Ref<EnemyActor> target = ref;
        if (toolkit::KivTriggerObserver* trigger = enemy.TriggerObserver()) {
            trigger->TriggerEnterObserver().Subscribe(
                *this, [target](platform::Collider* const& other) {
                    EnemyActor* live = target.Get();
                    // IsDead turns true as soon as the Dead event is accepted, so a second attack
                    // volume in the same frame does nothing.
                    if (live != nullptr && !live->IsDead() && other != nullptr &&
                        other->gameObject().GetComponent<AttackCollisionAttribute>() != nullptr) {
                        live->SetDead();
                    }
                });
        }
        enemy.OnDeadObserver().Subscribe(*this, [this](EnemyActor* const&) { ++_killEnemyCount; });
    }
    GameManager* gameManager = inGameScene.GameManager();
    if (gameManager == nullptr) {
        return;
    }
    gameManager->OnGameStartObserver().Subscribe(*this, [this](GameManager* const&) {
        const PlayerManager* playerManager = Scene()->PlayerManager();
        PlayerActor* mainPlayer = playerManager != nullptr ? playerManager->MainPlayer() : nullptr;
        for (const platform::Ref<EnemyActor>& enemy : _enemyActors) {
            if (enemy && enemy->IsAutoAwake()) {
                enemy->SetMove(mainPlayer);
            }
        }
    });
    gameManager->OnGameClearObserver().Subscribe(*this, [this](GameManager* const&) {
        for (const platform::Ref<EnemyActor>& enemy : _enemyActors) {
            if (enemy) {
                enemy->SetMoveSpeed(0.0f);
            }
        }
    });
    // The timer only moves during main play, so the speed-ups stop with it.
    gameManager->GameTimerObserver().Subscribe(
        *this, [this](const float&) { SpeedUp(platform::Time::DeltaTime()); });
}

// Frame time, not the timer's value, is gathered; the excess over the interval is dropped.
void EnemyManager::SpeedUp(float deltaTime) {
    _speedUpTimer += deltaTime;
    // With the default interval of 5, 4.99 plus a frame of 0.02 gives 5.01 and passes, while
    // exactly 5 waits another frame.
    if (!(_speedUpTimer > _settings.speedUpInterval)) {
        return;
    }
    _speedUpTimer = 0.0f;
    for (const platform::Ref<EnemyActor>& enemy : _enemyActors) {
        if (enemy) {
            // Waiting zombies gain speed too: two steps at the defaults raise 4.0 to 5.0 before a
            // wake.
            enemy->SetMoveSpeed(enemy->MoveSpeed() + _settings.addSpeedFromInterval);
        }
    }
    platform::Log::Info("[EnemyManager] Speed Up!");
}

}  // namespace game
