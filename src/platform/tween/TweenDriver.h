#pragma once

namespace platform {

// What a tween animates: it reads its start when the tween begins (after any delay, so the
// tween picks up from wherever the value is by then) and writes the value for an eased share of
// the way. Both run inside the tween phase, guarded like any callback into game code.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    virtual void Begin() = 0;
    // `share` is 0 at the start and 1 at the end; the end is written exactly.
    virtual void Apply(float share) = 0;
};

}  // namespace platform
