/*
 * Prepares the players of a level and turns their trigger contacts into notifications and player
 * events. Initialisation gathers the players, builds their state machines, hands them the path and
 * subscribes to their triggers; after that, control arrives through the game-start and trigger
 * callbacks. Contacts end in OnContact, which tells the goal or death subscribers first and the
 * player second.
 */
#include "game/player/PlayerManager.h"

#include "game/flow/GameManager.h"
#include "game/flow/InGameScene.h"
#include "game/player/PlayerActor.h"
#include "game/stage/AttackCollisionAttribute.h"
#include "game/stage/EnemyActor.h"
#include "game/stage/EnemyAwakeCollisionAttribute.h"
#include "game/stage/StageCollisionAttribute.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "toolkit/KivTriggerObserver.h"

namespace game {

void PlayerManager::OnInitialize(InGameScene& inGameScene) {
    InGameManager::OnInitialize(inGameScene);
    for (PlayerActor* player : gameObject().GetComponentsInChildren<PlayerActor>()) {
        _playerActors.emplace_back(player);
    }
    GameManager* gameManager = inGameScene.GameManager();
    if (gameManager != nullptr) {
        gameManager->OnGameStartObserver().Subscribe(*this, [this](GameManager* const&) {
            for (const platform::Ref<PlayerActor>& player : _playerActors) {
                if (player) {
                    player->ShowHelp();
                    // Initialize must have run for this player by now: a Move sent before its
                    // state machine exists is dropped with a warning, and the player would go on
                    // waiting.
                    player->SetMove();
                }
            }
        });
    }
    for (const platform::Ref<PlayerActor>& ref : _playerActors) {
        PlayerActor& player = *ref;
        if (!_mainPlayer) {
            _mainPlayer = ref;
        }
        player.Initialize();
        if (gameManager != nullptr) {
            player.SetMovePath(gameManager->MovePath());
        }
        if (toolkit::KivTriggerObserver* trigger = player.TriggerObserver()) {
            // The callback checks this reference at each contact instead of holding a raw pointer,
            // and a contact without a live player is ignored.
            const platform::Ref<PlayerActor> target = ref;
            trigger->TriggerEnterObserver().Subscribe(
                *this, [this, target](platform::Collider* const& other) {
                    if (PlayerActor* live = target.Get(); live != nullptr && other != nullptr) {
                        OnContact(*live, *other);
                    }
                });
        }
    }
}

// Each notification goes out before the player hears its event, so the game's outcome is
// decided while the player's state is unchanged. IsGoal and IsDead read the last accepted
// event, so a goal shields the player from the deadly checks, and one death from a second.
void PlayerManager::OnContact(PlayerActor& player, platform::Collider& other) {
    const platform::GameObject& object = other.gameObject();
    const auto* stage = object.GetComponent<StageCollisionAttribute>();
    if (stage != nullptr &&
        stage->CollisionType() == StageCollisionAttribute::ECollisionType::Goal) {
        _onPlayerGoalSubject.OnNext(&player);
        player.SetGoal();
    }
    if (const auto* wake = object.GetComponent<EnemyAwakeCollisionAttribute>()) {
        // The woken zombies chase the main player, even when it was another player that entered
        // the wake volume.
        PlayerActor* chased = _mainPlayer.Get();
        for (const platform::Ref<EnemyActor>& enemy : wake->Enemys()) {
            if (enemy) {
                enemy->SetMove(chased);
            }
        }
    }
    // Evaluated anew before each deadly check, since the steps above and between may change the
    // answer. An object that is both goal and zombie sends Goal first, and once that is accepted
    // no death follows; one that is both zombie and attack volume counts as a zombie, leaving
    // _caughtInBlast false.
    const auto deadly = [&player] { return !player.IsDead() && !player.IsGoal(); };
    if (deadly() && object.GetComponent<EnemyActor>() != nullptr) {
        _caughtInBlast = false;
        _onPlayerDeadSubject.OnNext(&player);
        player.SetDead();
    }
    if (deadly() && object.GetComponent<AttackCollisionAttribute>() != nullptr) {
        _caughtInBlast = true;
        _onPlayerDeadSubject.OnNext(&player);
        player.SetDead();
    }
}

}  // namespace game
