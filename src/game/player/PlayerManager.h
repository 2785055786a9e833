#pragma once

#include <vector>

#include "game/flow/InGameManager.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Collider;
}

namespace game {

class PlayerActor;

// Owns the players placed under its object and turns what touches them into game events: the
// goal volume, the wake volumes, the zombies and the attack volumes. The first player found is
// the main player, the one the zombies chase and the camera follows.
class PlayerManager final : public game::InGameManager {
public:
    // Gathers the active players under this object, initialises them with the level's path and
    // starts them when play begins.
    void OnInitialize(InGameScene& inGameScene) override;

    // Null in a level without players.
    PlayerActor* MainPlayer() const { return _mainPlayer.Get(); }
    const std::vector<platform::Ref<PlayerActor>>& PlayerActors() const { return _playerActors; }
    // A player each time it enters a goal volume.
    platform::Observable<PlayerActor*>& OnPlayerGoalObserver() { return _onPlayerGoalSubject; }
    // A player each time a deadly contact is accepted.
    platform::Observable<PlayerActor*>& OnPlayerDeadObserver() { return _onPlayerDeadSubject; }
    // Whether the last accepted death came from an attack volume (the player's own strike or a
    // drum can it set off) rather than from a zombie; set before the death is published.
    bool IsCaughtInBlast() const { return _caughtInBlast; }

private:
    void OnContact(PlayerActor& player, platform::Collider& other);

    platform::Ref<PlayerActor> _mainPlayer;
    platform::Subject<PlayerActor*> _onPlayerGoalSubject;
    platform::Subject<PlayerActor*> _onPlayerDeadSubject;
    std::vector<platform::Ref<PlayerActor>> _playerActors;
    bool _caughtInBlast = false;
};

}  // namespace game
