#pragma once

#include "platform/core/CompositeSubscription.h"

namespace testing_support {

// An owner for subscriptions made in a test body: they end when the test's scope does, before
// the locals their callbacks capture are gone.
class SubscriptionScope {
public:
    SubscriptionScope() = default;
    SubscriptionScope(const SubscriptionScope&) = delete;
    SubscriptionScope& operator=(const SubscriptionScope&) = delete;
    ~SubscriptionScope() { _subscriptions.Dispose(); }

    platform::CompositeSubscription& Disposables() { return _subscriptions; }

private:
    platform::CompositeSubscription _subscriptions;
};

}  // namespace testing_support
