#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

#include "platform/core/Object.h"

namespace platform {

// A weak handle to an engine object. It tests false when empty or once its target has been
// destroyed (freed at the end of the frame it was destroyed in), and never dangles. Use it for
// every reference that may outlive its target: designer references, references kept across
// frames, captures in timers, tweens and subscriptions.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _id(target ? target->Id() : ObjectId{}) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : _target(other.Get()), _id(other.Id()) {
        if (_target == nullptr) {
            _id = {};
        }
    }

    // The target, or null when empty or destroyed.
    T* Get() const { return Object::IsLive(_id) ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "Ref: the target is empty or destroyed; test the Ref first");
        return target;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return _id; }
    void Reset() { *this = Ref(); }

    // Two handles are equal when they name the same object (or are both empty). A handle whose
    // target died still names it, like a stale id.
    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _target = nullptr;
    ObjectId _id;
};

}  // namespace platform
