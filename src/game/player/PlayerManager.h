#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// Starts the players along the level path and judges their contacts.
class PlayerManager final : public game::InGameManager {};

}  // namespace game
