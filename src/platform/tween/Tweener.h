#pragma once

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

// A handle to a single tween, with its options. Options may be set until the tween begins
// (typically straight after creating it, chained):
//
//   Tween::Move(transform(), goal, 3.0f).SetEase(Ease::Linear).OnComplete([this] { ++_step; });
class Tweener : public TweenHandle {
public:
    Tweener() = default;

    Tweener& SetEase(Ease ease);       // DefaultEase unless set
    Tweener& SetDelay(float seconds);  // waited before the tween begins; 0 unless set
    // Runs once when the tween reaches its end (or is killed with completion). It does not run
    // when the tween is killed without completion or dropped with its owner.
    Tweener& OnComplete(std::function<void()> callback);
    // Advance by unscaled time (ignores Time::TimeScale). Inside a sequence the sequence's clock
    // counts instead.
    Tweener& SetUnscaledTime(bool unscaled = true);

private:
    friend class TweenRunner;
    using TweenHandle::TweenHandle;
};

}  // namespace platform
