#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
}

namespace game {

// The play time and the best time as "hh:mm:ss.ss" texts under their captions.
class TimerView final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Label> currentTimeText{};  // either may be missing
        platform::Ref<platform::Label> bestTimeText{};
    };

    TimerView() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    // "TIME\n" and the timer string of `time` seconds ("--:--:--.--" for 0 or less).
    void SetCurrentTime(float time);
    // "BEST TIME\n" and the timer string.
    void SetBestTime(float time);

private:
    Settings _settings;
};

}  // namespace game
