/*
 * Forwards every builder call and the length query to the TweenRunner, passing this handle so the
 * runner can find the sequence it stands for. A handle without a runner ignores the calls and
 * reports a length of 0. Each builder returns the same handle either way, so a chain can be
 * written without checking for an inactive sequence.
 */
#include "platform/tween/TweenSequence.h"

#include <utility>

#include "platform/tween/TweenRunner.h"

namespace platform {

TweenSequence& TweenSequence::Append(Tweener tween) {
    if (_runner != nullptr) {
        _runner->Append(*this, tween);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (_runner != nullptr) {
        _runner->AppendInterval(*this, seconds);
    }
    return *this;
}

// The callback is moved on only when there is a runner; otherwise the by-value parameter, with
// whatever it captured, is destroyed when the call ends.
TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (_runner != nullptr) {
        _runner->AppendCallback(*this, std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, Tweener tween) {
    if (_runner != nullptr) {
        _runner->Insert(*this, atSeconds, tween);
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (_runner != nullptr) {
        _runner->InsertCallback(*this, atSeconds, std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
    if (_runner != nullptr) {
        _runner->SetDelay(*this, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
    if (_runner != nullptr) {
        _runner->SetOnComplete(*this, std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::SetUnscaledTime(bool unscaled) {
    if (_runner != nullptr) {
        _runner->SetUnscaledTime(*this, unscaled);
    }
    return *this;
}

float TweenSequence::Duration() const {
    return _runner != nullptr ? _runner->Duration(*this) : 0.0f;
}

}  // namespace platform
