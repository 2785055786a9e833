#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
}

namespace game {

// The reward text of the clear panel.
class ClearResultCoinView final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Label> coinText{};  // may be missing
    };

    ClearResultCoinView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    void SetCoinText(const std::string& coinText);

private:
    Settings _settings;
};

}  // namespace game
