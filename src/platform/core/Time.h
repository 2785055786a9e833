#pragma once

#include <cstdint>

namespace platform {

// The frame clock. The frame loop advances it once per frame (step 1 of the frame); everything
// else only reads it. Scaled time follows TimeScale; unscaled time is real (or, headless, fixed)
// seconds. A frame never counts more than MaximumDeltaTime, so a stall (a breakpoint, a window
// drag) does not throw the simulation forward.
class Time {
public:
    static float DeltaTime() { return s_deltaTime; }                  // scaled seconds this frame
    static float UnscaledDeltaTime() { return s_unscaledDeltaTime; }  // real seconds this frame
    static double TimeSinceStart() { return s_time; }                 // scaled seconds since start
    static double UnscaledTimeSinceStart() { return s_unscaledTime; }
    static int64_t FrameCount() { return s_frameCount; }  // frames begun so far; 1 in the first
    static float TimeScale() { return s_timeScale; }
    static void SetTimeScale(float scale);
    static int TargetFrameRate() { return s_targetFrameRate; }  // -1: as fast as the display allows
    static void SetTargetFrameRate(int framesPerSecond) { s_targetFrameRate = framesPerSecond; }

    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    // Frame loop only: begins a frame that lasted `unscaledSeconds` (clamped).
    static void BeginFrame(float unscaledSeconds);
    // Frame loop only: back to the state of a fresh process.
    static void Reset();

private:
    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline int64_t s_frameCount = 0;
    static inline float s_timeScale = 1.0f;
    static inline int s_targetFrameRate = -1;
};

}  // namespace platform
