#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
}

namespace game {

// The level label at the top of the screen.
class LevelView final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Label> levelText{};  // may be missing
    };

    LevelView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // "LEVEL" followed by the number in plain decimal: "LEVEL12".
    void SetLevel(int32_t level);

private:
    Settings _settings;
};

}  // namespace game
