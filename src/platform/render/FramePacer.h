#pragma once

#include <chrono>

namespace platform {

// Spaces real-time frames at a target rate. The caller asks when the next frame is due, waits
// until then, and marks the frame's start; the pacer keeps the beat without drifting, and after
// a stall (a slow frame, a dragged window) it starts a new beat instead of rushing frames to
// catch up. It reads no clock itself: the caller passes the time.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The rate used when the target frame rate is unset (-1 or 0).
    static constexpr int DefaultFrameRate = 60;

    explicit FramePacer(Clock::time_point start) : _lastFrame(start), _nextFrame(start) {}

    // When the next frame should begin: the first at once, each later one a frame length after
    // the beat of the one before.
    Clock::time_point NextFrameTime() const { return _nextFrame; }

    // Marks a frame begun at `now` and sets the beat of the next at `targetFrameRate` frames per
    // second; returns the seconds since the previous frame.
    float BeginFrame(Clock::time_point now, int targetFrameRate);

private:
    Clock::time_point _lastFrame;
    Clock::time_point _nextFrame;  // the beat the frame after the last one belongs to
};

}  // namespace platform
