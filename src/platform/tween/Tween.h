#pragma once

#include <functional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/Tweener.h"

namespace platform {

class Object;
class Transform;

// Starting tweens on the current engine's TweenRunner. Each tween goes from the value its getter
// gives when the tween begins to `end` over `duration` seconds with DefaultEase unless told
// otherwise, and belongs to `owner` (a scene object or component, never null): when the owner
// is destroyed the tween stops without further writes or callbacks, so the getter and setter
// may touch what the owner owns. With no current engine every call gives an inactive handle.
//
//   Tween::To(this, [src] { return src->Volume(); }, [src](float v) { src->SetVolume(v); },
//             0.0f, fadeSeconds).SetEase(Ease::Linear).OnComplete([src] { src->Stop(); });
class Tween {
public:
    static Tweener To(Object* owner, std::function<float()> getter,
                      std::function<void(float)> setter, float end, float duration);
    // Whole numbers: the value between start and end is rounded to the nearest integer, halves
    // away from zero, so a count-up shows every integer on its way and ends exactly on `end`.
    static Tweener ToInt(Object* owner, std::function<int()> getter,
                         std::function<void(int)> setter, int end, float duration);
    static Tweener ToVector2(Object* owner, std::function<Vector2()> getter,
                             std::function<void(Vector2)> setter, const Vector2& end,
                             float duration);
    static Tweener ToVector3(Object* owner, std::function<Vector3()> getter,
                             std::function<void(Vector3)> setter, const Vector3& end,
                             float duration);

    // Moves the transform's world position to `end`; the tween belongs to the transform.
    static Tweener Move(Transform& target, const Vector3& end, float duration);
    // Turns the transform's world rotation to `end` the shortest way (spherical interpolation);
    // the tween belongs to the transform.
    static Tweener Rotate(Transform& target, const Quaternion& end, float duration);

    // An empty sequence of `owner`, playing from this frame on.
    static TweenSequence Sequence(Object* owner);

    // Kills every tween and sequence of `owner` (see TweenHandle::Kill).
    static void Kill(const Object* owner, bool complete = false);
};

}  // namespace platform
