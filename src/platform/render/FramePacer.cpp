#include "platform/render/FramePacer.h"

namespace platform {

namespace {

FramePacer::Clock::duration FrameLength(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : FramePacer::DefaultFrameRate;
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
}

}  // namespace

float FramePacer::BeginFrame(Clock::time_point now, int targetFrameRate) {
    const Clock::duration length = FrameLength(targetFrameRate);
    // On the beat (or a little late): the next beat follows this one. More than a whole frame
    // late: a new beat starts now.
    _nextFrame = now - _nextFrame > length ? now + length : _nextFrame + length;
    const float seconds = std::chrono::duration<float>(now - _lastFrame).count();
    _lastFrame = now;
    return seconds;
}

}  // namespace platform
