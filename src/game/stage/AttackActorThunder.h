#pragma once

#include "game/stage/AttackActorBlast.h"

namespace game {

// The player's instant strike: a bolt from the sky whose volume kills what stands where it lands.
class AttackActorThunder final : public AttackActorBlast {};

}  // namespace game
