#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/AppLifecycleEvent.h"
#include "platform/core/CompositeSubscription.h"
#include "platform/core/Subscription.h"

namespace platform {

// The engine's list of listeners to the app's lifecycle notices. It lives in core, beside the
// engine that delivers the notices, so it needs no stream type from above: it offers the same
// two ways to listen as a stream does. Listeners hear each notice synchronously, in the order
// they subscribed; one that throws is logged and the others still hear the notice; a listener
// may subscribe or dispose others (or itself) while a notice is delivered.
class AppLifecycleNotices {
public:
    using Listener = std::function<void(const AppLifecycleEvent&)>;

    AppLifecycleNotices();
    AppLifecycleNotices(const AppLifecycleNotices&) = delete;
    AppLifecycleNotices& operator=(const AppLifecycleNotices&) = delete;

    // Untied: the handle is the only way to end it.
    [[nodiscard]] Subscription Subscribe(Listener listener);
    // Ends with `owner` (a component, a scene object or a test's subscription scope).
    template <class Owner>
    requires requires(Owner& owner) {
        { owner.Disposables() } -> std::same_as<CompositeSubscription&>;
    }
    Subscription Subscribe(Owner& owner, Listener listener) {
        Subscription subscription = Subscribe(std::move(listener));
        owner.Disposables().Add(subscription);
        return subscription;
    }

    // Engine only.
    void Notify(AppLifecycleEvent event);

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Listener> listener;  // null once disposed
    };
    struct Core {
        std::vector<Entry> entries;
        uint64_t lastId = 0;
    };
    std::shared_ptr<Core> _core;
};

}  // namespace platform
