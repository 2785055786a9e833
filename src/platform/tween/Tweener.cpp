/*
 * Passes each option, together with this handle, to the TweenRunner that does the work. Without a
 * runner the option is dropped, and the handle is still returned so that a chain of calls keeps
 * working.
 */
#include "platform/tween/Tweener.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace platform {

Tweener& Tweener::SetEase(Ease ease) {
    if (_runner != nullptr) {
        _runner->SetEase(*this, ease);
    }
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    if (_runner != nullptr) {
        _runner->SetDelay(*this, seconds);
    }
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (_runner != nullptr) {
        _runner->SetOnComplete(*this, std::move(callback));
    }
    return *this;
}

Tweener& Tweener::SetUnscaledTime(bool unscaled) {
    if (_runner != nullptr) {
        _runner->SetUnscaledTime(*this, unscaled);
    }
    return *this;
}

}  // namespace platform
