#pragma once

#include "platform/core/Ref.h"
#include "ui/KivGauge.h"

namespace platform {
class Slider;
}

namespace ui {

// A gauge drawn as a slider: its value is current / max within [0, 1], and 0 whenever max is
// not above 0.
class KivSliderGauge final : public KivGauge {
public:
    // Designer data.
    struct Settings {
        platform::Ref<platform::Slider> gaugeSlider{};  // missing: nothing is shown
    };

    KivSliderGauge() = default;
    void Configure(const Settings& settings);

    void SetParam(float current, float max, bool isReverse = false) override;

private:
    Settings _settings;
};

}  // namespace ui
