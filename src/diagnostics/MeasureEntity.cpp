/*
 * Sums the spans between Start and Stop on a monotonic clock until Reset clears the sum.
 */
#include "diagnostics/MeasureEntity.h"

namespace diagnostics {

void MeasureEntity::Start() {
    // A second Start while running keeps the first start time.
    if (!_running) {
        _running = true;
        _startedAt = std::chrono::steady_clock::now();
    }
}

void MeasureEntity::Stop() {
    if (!_running) {
        return;
    }
    _running = false;
    const std::chrono::duration<double, std::milli> span =
        std::chrono::steady_clock::now() - _startedAt;
    TotalMilliseconds += span.count();
}

void MeasureEntity::Reset() {
    _running = false;
    TotalMilliseconds = 0.0;
}

}  // namespace diagnostics
