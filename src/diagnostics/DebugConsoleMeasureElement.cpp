/*
 * Passes text, gauge fill and colour on to the row's widgets, skipping a widget whose reference is
 * empty.
 */
#include "diagnostics/DebugConsoleMeasureElement.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace diagnostics {

void DebugConsoleMeasureElement::SetText(const std::string& text) {
    if (_settings.text) {
        _settings.text->SetText(text);
    }
}

void DebugConsoleMeasureElement::SetGaugeParam(float current, float max) {
    // A current of 8 with a max of 16 sets 0.5; a ratio above 1 is passed on unclamped.
    if (max != 0.0f && _settings.slider) {
        _settings.slider->SetValue(current / max);
    }
}

void DebugConsoleMeasureElement::SetGaugeColor(const platform::Color& color) {
    if (_settings.gaugeImage) {
        _settings.gaugeImage->SetColor(color);
    }
}

}  // namespace diagnostics
