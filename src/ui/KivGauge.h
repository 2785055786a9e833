#pragma once

#include "platform/core/Component.h"

namespace ui {

// A gauge that shows a current value against a maximum. The variants show it as an image's
// fill or as a slider's value; this base keeps the last value set.
class KivGauge : public platform::Component {
public:
    // Keeps current and max; with `isReverse` the current value is max - current (a gauge that
    // empties as the value grows).
    virtual void SetParam(float current, float max, bool isReverse = false);

protected:
    KivGauge() = default;

    float _current = 0.0f;
    float _max = 0.0f;
};

}  // namespace ui
