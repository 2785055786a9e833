#pragma once

#include "game/flow/InGameManager.h"

namespace game {

// Spawns one-shot effects by type.
class EffectManager final : public game::InGameManager {};

}  // namespace game
