#pragma once

#include <functional>

#include "platform/rx/Subscription.h"

namespace platform {

// The read-only face of a stream: subscribers can listen but cannot push values.
template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    virtual ~Observable() = default;
    virtual Subscription Subscribe(Observer observer) = 0;
};

}  // namespace platform
