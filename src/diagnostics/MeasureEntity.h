#pragma once

#include <chrono>

namespace diagnostics {

// One named timing of the debug console: a stopwatch and the milliseconds it gathered since the
// panel last showed it.
class MeasureEntity {
public:
    bool IsRunning() const { return _running; }
    void Start();
    // Adds the span since Start to TotalMilliseconds; nothing when not running.
    void Stop();
    // Stops the stopwatch and forgets everything gathered.
    void Reset();

    double TotalMilliseconds = 0.0;

private:
    std::chrono::steady_clock::time_point _startedAt{};
    bool _running = false;
};

}  // namespace diagnostics
