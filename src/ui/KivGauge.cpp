/*
 * Stores the pair unclamped; 30 of 100 reversed is kept as 70.
 */
#include "ui/KivGauge.h"

namespace ui {

void KivGauge::SetParam(float current, float max, bool isReverse) {
    _current = isReverse ? max - current : current;
    _max = max;
}

}  // namespace ui
