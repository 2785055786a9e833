/*
 * Flies a coin to its target with a position tween, attaching the completion callback only when
 * the caller passed a non-empty one.
 */
#include "game/screens/AddCoinEffectView.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

void AddCoinEffectView::StartMove(const platform::Vector3& targetPosition, float duration,
                                  std::function<void()> onComplete) {
    platform::Tweener move = platform::Tween::Move(transform(), targetPosition, duration);
    if (onComplete) {
        move.OnComplete(std::move(onComplete));
    }
}

}  // namespace game
