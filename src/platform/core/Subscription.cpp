#include "platform/core/Subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(std::function<void()> dispose)
    : _state(std::make_shared<State>(State{std::move(dispose), false})) {}

void Subscription::Dispose() {
    if (!_state || _state->disposed) {
        return;
    }
    _state->disposed = true;
    // Move the action out first: it may drop the last other copy of this handle.
    auto dispose = std::move(_state->dispose);
    _state->dispose = nullptr;
    if (dispose) {
        dispose();
    }
}

bool Subscription::IsDisposed() const {
    return !_state || _state->disposed;
}

}  // namespace platform
