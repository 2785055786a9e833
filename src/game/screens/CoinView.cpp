/*
 * Keeps the coin count and its label, changing them at once, by a counting text, or through a
 * flying coin. All three paths cap the count at MaxCoin. A flying coin adds its worth only when
 * its move completes, through OnArrival.
 */
#include "game/screens/CoinView.h"

#include <algorithm>
#include <string>

#include "game/screens/AddCoinEffectView.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"
#include "toolkit/KivObjectUtility.h"
#include "toolkit/KivTweenUtility.h"

namespace game {

namespace {

// Added in 64 bits: a coin arriving at the highest int32 value must not wrap the count negative.
int32_t Capped(int64_t coin) {
    return static_cast<int32_t>(std::min<int64_t>(coin, CoinView::MaxCoin));
}

}  // namespace

void CoinView::SetCoin(int32_t coin) {
    _currentCoin = Capped(coin);
    ShowCurrentCoin();
}

void CoinView::SetCoinCountUp(int32_t coin, float duration) {
    const int32_t target = Capped(coin);
    // Needs the old count as its starting number, so it runs before the assignment below. The
    // stored count then jumps to the target while the text is still counting: going from 100 to
    // 130, a coin worth 5 landing midway makes 135.
    toolkit::KivTweenUtility::CountupText(_currentCoin, target, _settings.coinNumText.Get(),
                                          duration, "");
    _currentCoin = target;
}

void CoinView::SetAddCoinEffect(int32_t addCoin, platform::Transform* startPosition,
                                const platform::Vector3& offet, float duration) {
    AddCoinEffectView* effect =
        toolkit::KivObjectUtility::InstantiateGetComponent<AddCoinEffectView>(
            _settings.addCoinEffectTemplate, startPosition, false);
    if (effect == nullptr) {
        return;
    }
    // Set before the target is worked out, because without a target object the coin's own offset
    // position becomes the destination and it stays in place for the duration.
    effect->transform().SetLocalPosition(offet);
    const platform::Transform* target = _settings.addCoinEffectTarget.Get();
    const platform::Vector3 targetPosition =
        target != nullptr ? target->Position() : effect->transform().Position();
    // The view or the coin may be gone when the move completes, so the callback holds references
    // and checks each separately.
    const platform::Ref<CoinView> self(this);
    const platform::Ref<platform::GameObject> coin(&effect->gameObject());
    effect->StartMove(targetPosition, duration, [self, coin, addCoin] {
        if (self) {
            self->OnArrival(addCoin);
        }
        if (coin) {
            platform::Destroy(coin.Get());
        }
    });
}

void CoinView::OnArrival(int32_t addCoin) {
    if (platform::Animator* animator = _settings.animator.Get()) {
        animator->Play(AddCoinState, 0, 0.0f);
    }
    // Widened before the addition; casting the sum afterwards would be too late to prevent
    // overflow.
    _currentCoin = Capped(static_cast<int64_t>(_currentCoin) + addCoin);
    ShowCurrentCoin();
}

void CoinView::ShowCurrentCoin() {
    if (platform::Label* label = _settings.coinNumText.Get()) {
        label->SetText(std::to_string(_currentCoin));
    }
}

}  // namespace game
