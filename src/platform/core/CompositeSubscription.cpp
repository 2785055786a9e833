#include "platform/core/CompositeSubscription.h"

#include <utility>

namespace platform {

void CompositeSubscription::Add(Subscription subscription) {
    if (_disposed) {
        subscription.Dispose();
        return;
    }
    _items.push_back(std::move(subscription));
}

void CompositeSubscription::Dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    // Disposing may add to this bag (a callback subscribing on its way out); those are disposed
    // by Add, so walking a moved-out copy is enough.
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items) {
        item.Dispose();
    }
}

}  // namespace platform
