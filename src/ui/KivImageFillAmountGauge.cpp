/*
 * Lets the base store the values, then turns them into an image fill.
 */
#include "ui/KivImageFillAmountGauge.h"

#include <algorithm>

#include "platform/ui/Image.h"

namespace ui {

void KivImageFillAmountGauge::Configure(const Settings& settings) {
    _settings = settings;
}

void KivImageFillAmountGauge::SetParam(float current, float max, bool isReverse) {
    KivGauge::SetParam(current, max, isReverse);
    platform::Image* image = _settings.image.Get();
    if (image == nullptr) {
        return;
    }
    float fill = 0.0f;
    if (_max > 0.0f) {
        // With maxFillAmount 0.75, 50 of 100 gives 0.375. The clamp comes after the scaling, so it
        // also bounds a maxFillAmount above 1.
        const float v = _current / _max * _settings.maxFillAmount;
        fill = v < 0.0f ? 0.0f : std::min(v, 1.0f);
    }
    image->SetFillAmount(fill);
}

}  // namespace ui
