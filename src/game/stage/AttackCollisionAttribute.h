#pragma once

#include "game/stage/AttackActor.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// Marks an attack volume: its presence on a collider's object is what makes zombies die, drum
// cans go off and the player fall when that collider reaches them.
class AttackCollisionAttribute final : public platform::Component {
public:
    // The attack that owns this volume; null until the attack is initialised or once it is gone.
    game::AttackActor* AttackActor() const { return _attackActor.Get(); }
    void Setup(game::AttackActor* attackActor) { _attackActor = attackActor; }

private:
    platform::Ref<game::AttackActor> _attackActor;
};

}  // namespace game
