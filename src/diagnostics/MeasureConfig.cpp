/*
 * Derives both the gauge colour and the gauge's full scale from one list of bands.
 */
#include "diagnostics/MeasureConfig.h"

#include <algorithm>

namespace diagnostics {

platform::Color MeasureConfig::GetColor(float milliseconds) const {
    // The first match wins, so the limits have to ascend: with 16 and 33, a timing of 20 takes the
    // second.
    for (const ColorConfig& band : ColorConfigList) {
        if (milliseconds <= band.TargetMillisecond) {
            return band.Color;
        }
    }
    return ColorConfigList.empty() ? platform::Color::White() : ColorConfigList.back().Color;
}

float MeasureConfig::GaugeMaximum() const {
    float maximum = 0.0f;
    for (const ColorConfig& band : ColorConfigList) {
        maximum = std::max(maximum, band.TargetMillisecond);
    }
    return maximum;
}

}  // namespace diagnostics
