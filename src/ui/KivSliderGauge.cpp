/*
 * Lets the base store the values, then sets the slider to their clamped ratio.
 */
#include "ui/KivSliderGauge.h"

#include <algorithm>

#include "platform/ui/Slider.h"

namespace ui {

void KivSliderGauge::Configure(const Settings& settings) {
    _settings = settings;
}

void KivSliderGauge::SetParam(float current, float max, bool isReverse) {
    KivGauge::SetParam(current, max, isReverse);
    platform::Slider* slider = _settings.gaugeSlider.Get();
    if (slider == nullptr) {
        return;
    }
    float length = 0.0f;
    // Uses the stored values, in which isReverse is already applied: 30 of 100 reversed sets 0.7.
    // A negative ratio leaves 0.
    if (_max > 0.0f && _current / _max >= 0.0f) {
        length = std::min(_current / _max, 1.0f);
    }
    slider->SetValue(length);
}

}  // namespace ui
