#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// The level's drum cans and their chains of blasts.
class GimmickManager final : public game::InGameManager {};

}  // namespace game
