#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace game {

// The "tap to start" prompt shown while the level waits for its first tap.
class WaitGameStartView final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Animator> animator{};  // the prompt's; holds the bool "IsReady"
    };

    WaitGameStartView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // Sets "IsReady" on the prompt's animator; nothing without one.
    void SetReady(bool isReady);

private:
    Settings _settings;
};

}  // namespace game
