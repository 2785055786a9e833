#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// Places the thunder, meteor and drum-can attacks.
class AttackManager final : public game::InGameManager {};

}  // namespace game
