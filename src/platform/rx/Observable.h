#pragma once

#include <functional>
#include <utility>

#include "platform/core/CompositeSubscription.h"
#include "platform/core/Subscription.h"

namespace platform {

// Anything that releases its subscriptions when it dies: components and scene objects.
template <class Owner>
concept SubscriptionOwner = requires(Owner& owner) {
    { owner.Disposables() } -> std::same_as<CompositeSubscription&>;
};

// The read-only face of a stream: subscribers can listen but cannot push values.
//
// The usual subscription is tied to an owner in the same call, Subscribe(*this, observer): it
// ends when the owner is destroyed, so its callback never outlives what it captures. An untied
// Subscribe(observer) hands back the only handle to the subscription, which must be kept and
// disposed by the caller.
template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    virtual ~Observable() = default;

    [[nodiscard]] Subscription Subscribe(Observer observer) {
        return DoSubscribe(std::move(observer));
    }

    // Ends with `owner`; if the owner is already dead, the subscription ends at once. The handle
    // may be dropped.
    template <SubscriptionOwner Owner>
    Subscription Subscribe(Owner& owner, Observer observer) {
        Subscription subscription = DoSubscribe(std::move(observer));
        owner.Disposables().Add(subscription);
        return subscription;
    }

protected:
    virtual Subscription DoSubscribe(Observer observer) = 0;
};

}  // namespace platform
