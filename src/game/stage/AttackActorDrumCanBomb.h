#pragma once

#include "game/stage/AttackActorBlast.h"

namespace game {

// The blast of an exploding drum can; it reaches neighbouring cans, which go off in turn.
class AttackActorDrumCanBomb final : public AttackActorBlast {};

}  // namespace game
