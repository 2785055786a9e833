#pragma once

#include <vector>

#include "platform/render/Color.h"

namespace diagnostics {

// A gauge colour for timings up to TargetMillisecond.
struct ColorConfig {
    platform::Color Color = platform::Color::White();
    float TargetMillisecond = 0.0f;
};

// The timing panel's colour bands, in order (designer data).
class MeasureConfig {
public:
    std::vector<ColorConfig> ColorConfigList;

    // The colour of the first band that `milliseconds` fits in; past every band, the last one's;
    // opaque white with no bands.
    platform::Color GetColor(float milliseconds) const;
    // The largest TargetMillisecond of the bands (0 with none): the gauges' full scale.
    float GaugeMaximum() const;
};

}  // namespace diagnostics
