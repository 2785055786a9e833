#include "ui/HorizontalRouletteElement.h"

#include <fmt/format.h>

#include "platform/ui/Label.h"

namespace ui {

void HorizontalRouletteElement::Configure(const Settings& settings) {
    _settings = settings;
    if (platform::Label* label = _settings.text.Get()) {
        label->SetText(FormatValue(_settings.value, _settings.valueFormat));
    }
}

// The number's place in the format is the run of digit placeholders (0 and #, with one point
// among them); what stands before and after it is written as it is.
std::string HorizontalRouletteElement::FormatValue(float value, const std::string& format) {
    const std::size_t begin = format.find_first_of("0#");
    if (begin == std::string::npos) {
        return format;
    }
    std::size_t end = begin;
    int decimals = 0;
    bool afterPoint = false;
    for (; end < format.size(); ++end) {
        const char c = format[end];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            decimals += afterPoint ? 1 : 0;
        } else {
            break;
        }
    }
    return format.substr(0, begin) + fmt::format("{:.{}f}", value, decimals) + format.substr(end);
}

}  // namespace ui
