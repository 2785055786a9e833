#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class AttackButtonViewButton;

// The row of attack buttons in attack-kind order (0 thunder, 1 meteor). Pressing a button
// selects it and deselects the others; the game fires the attack of the selected position.
class AttackButtonView final : public platform::Component {
public:
    struct Settings {
        std::vector<platform::Ref<AttackButtonViewButton>> buttons{};  // slots may be empty
    };

    AttackButtonView() = default;
    // Gives each button its list position as Index and makes a press select it.
    void Configure(const Settings& settings);

    const std::vector<platform::Ref<AttackButtonViewButton>>& Buttons() const {
        return _settings.buttons;
    }

    // Selects the button at `targetIndex` and deselects every other.
    void SetSelectButton(int32_t targetIndex);
    // The first position whose button reports selected; 0 when none does.
    int32_t GetSelectButtonIndex() const;

private:
    Settings _settings;
};

}  // namespace game
