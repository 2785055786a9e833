#pragma once

#include "platform/core/Ref.h"
#include "ui/KivGauge.h"

namespace platform {
class Image;
}

namespace ui {

// A gauge drawn as a filled image: the fill is current / max of _maxFillAmount, within [0, 1],
// and 0 whenever max is not above 0.
class KivImageFillAmountGauge final : public KivGauge {
public:
    // Designer data.
    struct Settings {
        platform::Ref<platform::Image> image{};  // missing: nothing is shown
        float maxFillAmount = 1.0f;              // the fill of a full gauge
    };

    KivImageFillAmountGauge() = default;
    void Configure(const Settings& settings);

    void SetParam(float current, float max, bool isReverse = false) override;

private:
    Settings _settings;
};

}  // namespace ui
