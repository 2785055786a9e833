#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Label;
class RectTransform;
}  // namespace platform

namespace ui {

// One cell of the roulette strip: its width is its rectangle's, its value the multiplier it
// yields.
class HorizontalRouletteElement final : public platform::Component {
public:
    struct Settings {
        platform::Ref<platform::RectTransform> sizeRect{};  // required: its width is the cell's
        platform::Ref<platform::Label> text{};              // shows the value; may be missing
        float value = 1.0f;
        // A number format: literal text around a 0 and one 0 per decimal place after a point.
        std::string valueFormat =
            "\xC3\x97"
            "0.0";  // a multiplication sign, one decimal
    };

    HorizontalRouletteElement() = default;
    // The designer's edit: also writes the value to the label through the format.
    void Configure(const Settings& settings);

    float Value() const { return _settings.value; }
    platform::RectTransform* SizeRect() const { return _settings.sizeRect.Get(); }

    // `value` through a number format as above: "×0.0" writes 1.5 as ×1.5, "0.0" as 1.5.
    static std::string FormatValue(float value, const std::string& format);

private:
    Settings _settings;
};

}  // namespace ui
