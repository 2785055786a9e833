#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"
#include "platform/tween/Tweener.h"

namespace platform {

// A handle to a sequence: a timeline of tweens and callbacks that plays by itself from the frame
// it is created in. Appended steps run one after another; inserted ones at a fixed time from the
// sequence's start. A tween placed in a sequence stops running on its own; its delay counts as
// part of its span in the timeline, so set its delay before placing it. Its start value is read
// when the timeline reaches it. The sequence ends after its last step; steps whose owner is gone
// are skipped, the timeline goes on.
//
//   auto s = Tween::Sequence(this);
//   s.Append(Tween::Move(t, a, 1.0f)).AppendInterval(0.5f).AppendCallback([] { ... });
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    TweenSequence& Append(Tweener tween);          // starts when the timeline so far ends
    TweenSequence& AppendInterval(float seconds);  // a pause at the end of the timeline
    TweenSequence& AppendCallback(std::function<void()> callback);  // runs at the current end
    TweenSequence& Insert(float atSeconds, Tweener tween);          // starts at a fixed time
    TweenSequence& InsertCallback(float atSeconds, std::function<void()> callback);

    TweenSequence& SetDelay(float seconds);
    TweenSequence& OnComplete(std::function<void()> callback);
    TweenSequence& SetUnscaledTime(bool unscaled = true);

    float Duration() const;  // the timeline's length so far, without the delay; 0 when inactive

private:
    friend class TweenRunner;
    using TweenHandle::TweenHandle;
};

}  // namespace platform
