#pragma once

#include <cstdint>

namespace platform {

class TweenRunner;

// A weak handle to one tween or sequence. It goes inactive when the tween completes, is killed,
// or is dropped because its owner was destroyed; an inactive handle ignores every request, so
// game code may keep one and Kill it without checking. A default handle is inactive. Handles
// must not outlive the engine whose tweens they name.
class TweenHandle {
public:
    TweenHandle() = default;

    // True while the tween exists: waiting out its delay, running, or queued in a sequence.
    bool IsActive() const;
    // Stops the tween. With `complete`, it first jumps to its end (the end value is written,
    // pending sequence steps and completion callbacks run, in order) unless its owner is gone.
    void Kill(bool complete = false);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

protected:
    friend class TweenRunner;
    TweenHandle(TweenRunner* runner, uint32_t slot, uint32_t generation)
        : _runner(runner), _slot(slot), _generation(generation) {}

    TweenRunner* _runner = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace platform
