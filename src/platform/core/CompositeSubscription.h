#pragma once

#include <vector>

#include "platform/core/Subscription.h"

namespace platform {

// A bag of subscriptions released together, in the order they were added. Once disposed, anything
// added later is disposed at once (an owner that has died cannot keep a subscription alive).
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;

    void Add(Subscription subscription);
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
    bool _disposed = false;
};

}  // namespace platform
