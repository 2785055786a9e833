/*
 * Turns the length of each frame into scaled and unscaled deltas and adds them to running totals.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {

void Time::SetTimeScale(float scale) {
    s_timeScale = std::max(0.0f, scale);
}

void Time::BeginFrame(float unscaledSeconds) {
    // The limit applies before scaling: a 0.5 s frame counts as 1/3 s, or 2/3 s scaled at time
    // scale 2.
    s_unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, MaximumDeltaTime);
    s_deltaTime = s_unscaledDeltaTime * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_time = 0.0;
    s_unscaledTime = 0.0;
    s_frameCount = 0;
    s_timeScale = 1.0f;
    s_targetFrameRate = -1;
}

}  // namespace platform
