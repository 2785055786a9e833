#pragma once

#include "game/flow/InGameManager.h"

namespace ui {

// Initialises the in-game presenters and hands them out.
class UIManager final : public game::InGameManager {};

}  // namespace ui
