/*
 * Keeps the attack row to one selected button. Configure numbers the buttons and listens to their
 * clicks, a click hands the pressed button's index to SetSelectButton, and GetSelectButtonIndex
 * asks the buttons themselves, so no selection is stored here.
 */
#include "game/screens/AttackButtonView.h"

#include <cstddef>

#include "game/screens/AttackButtonViewButton.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"
#include "toolkit/KivCollectionUtility.h"

namespace game {

void AttackButtonView::Configure(const Settings& settings) {
    _settings = settings;
    for (std::size_t i = 0; i < _settings.buttons.size(); ++i) {
        AttackButtonViewButton* button = _settings.buttons[i].Get();
        if (button == nullptr) {
            // An empty slot still uses up its position: in a row of button, empty, button, the
            // last one gets index 2.
            continue;
        }
        button->SetIndex(static_cast<int32_t>(i));
        if (platform::Button* pressable = button->Button()) {
            const platform::Ref<AttackButtonViewButton> target(button);
            pressable->OnClickObserver().Subscribe(*this, [this, target](const platform::Unit&) {
                if (target) {
                    SetSelectButton(target->Index());
                }
            });
        }
    }
}

// An index that matches no filled slot, such as -1, leaves every button deselected.
void AttackButtonView::SetSelectButton(int32_t targetIndex) {
    for (std::size_t i = 0; i < _settings.buttons.size(); ++i) {
        if (AttackButtonViewButton* button = _settings.buttons[i].Get()) {
            button->SetSelect(static_cast<int32_t>(i) == targetIndex);
        }
    }
}

int32_t AttackButtonView::GetSelectButtonIndex() const {
    const int32_t count = static_cast<int32_t>(_settings.buttons.size());
    for (int32_t i = 0; i < count; ++i) {
        const platform::Ref<AttackButtonViewButton> button =
            toolkit::KivCollectionUtility::GetItemSafety(_settings.buttons, i);
        if (button && button->IsSelect()) {
            return i;
        }
    }
    return 0;
}

}  // namespace game
