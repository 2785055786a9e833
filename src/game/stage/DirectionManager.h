#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// A manager with no behaviour of its own: initialisation only keeps the hub.
class DirectionManager final : public game::InGameManager {};

}  // namespace game
