#pragma once

#include <functional>
#include <memory>

namespace platform {

// A handle to one subscription (or anything else that must be released once). Copies share the
// same subscription; Dispose is idempotent. Dropping the handle does NOT end the subscription:
// tie it to an owner with AddTo, keep it, or dispose it by hand.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose);

    void Dispose();
    bool IsDisposed() const;  // true for an empty handle too

    // Ends this subscription when `owner` (a component or a scene object) is destroyed.
    template <class Owner>
    Subscription& AddTo(Owner& owner) {
        owner.Disposables().Add(*this);
        return *this;
    }

private:
    struct State {
        std::function<void()> dispose;
        bool disposed = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace platform
