#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// A manager with no behaviour of its own: its initialisation only keeps the hub, which the base
// class does.
class DirectionManager final : public game::InGameManager {};

}  // namespace game
