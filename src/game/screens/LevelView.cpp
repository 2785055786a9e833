/*
 * Writes the level number onto the label; a missing label is skipped silently.
 */
#include "game/screens/LevelView.h"

#include <string>

#include "platform/ui/Label.h"

namespace game {

void LevelView::SetLevel(int32_t level) {
    if (platform::Label* label = _settings.levelText.Get()) {
        label->SetText("LEVEL" + std::to_string(level));
    }
}

}  // namespace game
