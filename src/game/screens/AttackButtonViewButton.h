#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace game {

// One button of the attack row. Its selection lives in the animator's bool "IsSelect", which
// also draws the selected look.
class AttackButtonViewButton final : public platform::Component {
public:
    static constexpr const char* IsSelectParameter = "IsSelect";

    struct Settings {
        platform::Ref<platform::Animator> animator{};  // missing: pressable, never selected
        platform::Ref<platform::Button> button{};
    };

    AttackButtonViewButton() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    platform::Button* Button() const { return _settings.button.Get(); }
    // The button's position in the row.
    int32_t Index() const { return _index; }
    void SetIndex(int32_t index) { _index = index; }

    void SetSelect(bool isSelect);
    bool IsSelect() const;

private:
    Settings _settings;
    int32_t _index = 0;
};

}  // namespace game
