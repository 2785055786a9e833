#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// Wakes, kills, counts and speeds up the level's zombies.
class EnemyManager final : public game::InGameManager {};

}  // namespace game
