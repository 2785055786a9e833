#pragma once

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class TimerView;

// Holds the timer view. Nothing drives it during a level: its labels keep the texts the scene
// gave them.
class TimerViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<TimerView> view{};
    };

    TimerViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

private:
    Settings _settings;
};

}  // namespace game
