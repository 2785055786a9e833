#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

namespace platform {
class Image;
class Label;
class Slider;
}  // namespace platform

namespace diagnostics {

// One row of the debug console's timing panel: a text and a coloured gauge.
class DebugConsoleMeasureElement final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::Label> text{};
        platform::Ref<platform::Slider> slider{};
        platform::Ref<platform::Image> gaugeImage{};
    };
    // Prefab building only.
    void Configure(Settings settings) { _settings = std::move(settings); }

    void SetText(const std::string& text);
    // current / max on the slider; a max of 0 leaves it as it is.
    void SetGaugeParam(float current, float max);
    void SetGaugeColor(const platform::Color& color);

private:
    Settings _settings;
};

}  // namespace diagnostics
