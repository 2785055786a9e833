#pragma once

#include <functional>
#include <memory>

namespace platform {

// A handle to one subscription (or anything else that must be released once). Copies share the
// same subscription; Dispose is idempotent. Dropping the handle does NOT end the subscription:
// tie it to an owner when making it (see Observable::Subscribe), keep it, or dispose it by hand.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose);

    void Dispose();
    bool IsDisposed() const;  // true for an empty handle too

private:
    struct State {
        std::function<void()> dispose;
        bool disposed = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace platform
