#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// Trails and faces the player, and shakes on demand.
class CameraManager final : public game::InGameManager {};

}  // namespace game
