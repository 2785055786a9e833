/*
 * Builds the driver for each kind of tween and hands it to the current engine's TweenRunner, which
 * owns it and decides when Begin and Apply run. The four value tweens share StartValue and
 * ValueDriver; Move and Rotate have drivers that hold their Transform by Ref. Nothing is read or
 * written while a tween is being started: the start value is read in Begin, which the runner calls
 * later.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenRunner.h"

namespace platform {

namespace {

// Null without a current engine; the callers turn that into a default, inactive handle.
TweenRunner* CurrentRunner() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->GetModule<TweenRunner>() : nullptr;
}

// A value read through a getter and written through a setter, moved in a straight line.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(T)> setter, const T& end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    void Begin() override { _start = _getter(); }
    // At the full share the stored end is written as it is, since computing start + (end - start)
    // in floats could miss it by a rounding error.
    void Apply(float share) override { _setter(share >= 1.0f ? _end : Between(share)); }

private:
    T Between(float share) const {
        if constexpr (std::is_same_v<T, int>) {
            // In double so that the distance between two extreme ints cannot overflow.
            const double value = _start + (static_cast<double>(_end) - _start) * share;
            return static_cast<int>(std::lround(value));
        } else {
            return _start + (_end - _start) * share;
        }
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start{};
    T _end;
};

class MoveDriver final : public TweenDriver {
public:
    // Only the end is known here. The start stays at its default until Begin replaces it with the
    // position the transform has by then.
    MoveDriver(Transform& target, const Vector3& end) : _target(&target), _end(end) {}

    void Begin() override {
        if (Transform* t = _target.Get()) {
            _start = t->Position();
        }
    }
    void Apply(float share) override {
        // The Ref is asked again on each write, so a transform that has gone away turns the write
        // into a no-op.
        if (Transform* t = _target.Get()) {
            t->SetPosition(share >= 1.0f ? _end : _start + (_end - _start) * share);
        }
    }

private:
    Ref<Transform> _target;
    Vector3 _start{0.0f};
    Vector3 _end;
};

class RotateDriver final : public TweenDriver {
public:
    RotateDriver(Transform& target, const Quaternion& end) : _target(&target), _end(end) {}

    void Begin() override {
        if (Transform* t = _target.Get()) {
            _start = t->Rotation();
        }
    }
    void Apply(float share) override {
        if (Transform* t = _target.Get()) {
            // Slerp turns at an even rate along the arc, so the eased share alone shapes the
            // speed. The end is again written unchanged.
            t->SetRotation(share >= 1.0f ? _end : Quat::Slerp(_start, _end, share));
        }
    }

private:
    Ref<Transform> _target;
    Quaternion _start = Quat::Identity;
    Quaternion _end;
};

// Common path of the value tweens, with T deduced from the functions and the end. The runner is
// checked first, so without an engine the call returns quietly even when a function is empty. A
// null owner is left to TweenRunner::Start, which refuses it with a warning.
template <class T>
Tweener StartValue(Object* owner, std::function<T()> getter, std::function<void(T)> setter,
                   const T& end, float duration) {
    TweenRunner* runner = CurrentRunner();
    if (runner == nullptr) {
        return {};
    }
    // Calling an empty std::function throws, so it is refused here and not found out in the middle
    // of a tween step.
    if (!getter || !setter) {
        Log::Warning("A value tween needs both a getter and a setter; none was started");
        return {};
    }
    return runner->Start(
        owner, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end),
        duration);
}

}  // namespace

Tweener Tween::To(Object* owner, std::function<float()> getter, std::function<void(float)> setter,
                  float end, float duration) {
    return StartValue(owner, std::move(getter), std::move(setter), end, duration);
}

Tweener Tween::ToInt(Object* owner, std::function<int()> getter, std::function<void(int)> setter,
                     int end, float duration) {
    return StartValue(owner, std::move(getter), std::move(setter), end, duration);
}

Tweener Tween::ToVector2(Object* owner, std::function<Vector2()> getter,
                         std::function<void(Vector2)> setter, const Vector2& end, float duration) {
    return StartValue(owner, std::move(getter), std::move(setter), end, duration);
}

Tweener Tween::ToVector3(Object* owner, std::function<Vector3()> getter,
                         std::function<void(Vector3)> setter, const Vector3& end, float duration) {
    return StartValue(owner, std::move(getter), std::move(setter), end, duration);
}

// The transform is both target and owner, so Tween::Kill with this transform also stops its moves
// and rotations, while a Kill with some other owner does not reach them.
Tweener Tween::Move(Transform& target, const Vector3& end, float duration) {
    TweenRunner* runner = CurrentRunner();
    return runner != nullptr
               ? runner->Start(&target, std::make_unique<MoveDriver>(target, end), duration)
               : Tweener{};
}

Tweener Tween::Rotate(Transform& target, const Quaternion& end, float duration) {
    TweenRunner* runner = CurrentRunner();
    return runner != nullptr
               ? runner->Start(&target, std::make_unique<RotateDriver>(target, end), duration)
               : Tweener{};
}

TweenSequence Tween::Sequence(Object* owner) {
    TweenRunner* runner = CurrentRunner();
    return runner != nullptr ? runner->StartSequence(owner) : TweenSequence{};
}

void Tween::Kill(const Object* owner, bool complete) {
    if (Engine* engine = Engine::Current()) {
        // The lookup may give null, and then there is no tween to kill; starting a tween goes
        // through GetModule instead.
        if (TweenRunner* runner = engine->FindModule<TweenRunner>()) {
            runner->Kill(owner, complete);
        }
    }
}

}  // namespace platform
