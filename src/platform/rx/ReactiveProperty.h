#pragma once

#include <cstdint>
#include <utility>

#include "platform/rx/Subject.h"

namespace platform {

// A value that is also a stream: a new subscriber hears the current value at once, then every
// change. Setting the value it already has notifies nobody. A throwing subscriber is logged and
// stays subscribed, as with Subject.
template <class T>
class ReactiveProperty final : public Observable<T> {
public:
    using typename Observable<T>::Observer;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return _value; }

    void SetValue(T value) {
        if (value == _value) {
            return;
        }
        _value = std::move(value);
        _changes.OnNext(_value);
    }

private:
    Subscription DoSubscribe(Observer observer) override {
        RunGuarded([&] { observer(_value); });
        return _changes.Subscribe(std::move(observer));
    }

    T _value{};
    Subject<T> _changes;
};

using IntReactiveProperty = ReactiveProperty<int32_t>;
using FloatReactiveProperty = ReactiveProperty<float>;
using BoolReactiveProperty = ReactiveProperty<bool>;

}  // namespace platform
