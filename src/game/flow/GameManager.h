#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// The level's state machine from the first frame to clear, game over or continue.
class GameManager final : public game::InGameManager {};

}  // namespace game
