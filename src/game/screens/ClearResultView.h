#pragma once

#include <cstdint>

#include "game/screens/ResultPanelView.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Transform;
}  // namespace platform

namespace ui {
class UIButton;
}  // namespace ui

namespace game {

class ClearResultCoinView;

// The panel shown when a level is cleared: it animates in, shows the reward with a leading plus
// sign, launches flying coins from under CoinEffectStartRoot once it loops, and reveals the next
// button on SetInButton. It publishes itself on OnLoopStateObserver every time its animator
// enters "Loop".
class ClearResultView final : public ResultPanelView {
public:
    struct Settings {
        platform::Ref<platform::Button> backGroundButton{};
        platform::Ref<platform::Animator> animator{};  // states "In", "Loop"; "IsIn", "IsInButton"
        platform::Ref<ui::UIButton> nextButton{};
        platform::Ref<ClearResultCoinView> coinView{};
        platform::Ref<platform::Transform> coinEffectStartPositionRoot{};
        platform::Ref<platform::GameObject> tapToContinueRoot{};
    };

    ClearResultView() = default;
    void Configure(const Settings& settings);

    platform::Button* BackGroundButton() const { return _settings.backGroundButton.Get(); }
    ui::UIButton* NextButton() const { return _settings.nextButton.Get(); }
    platform::Transform* CoinEffectStartRoot() const {
        return _settings.coinEffectStartPositionRoot.Get();
    }
    platform::GameObject* TapToContinueRoot() const { return _settings.tapToContinueRoot.Get(); }
    platform::Observable<ClearResultView*>& OnLoopStateObserver() { return _onLoopStateSubject; }

    // "+N": 30 shows +30.
    void SetCoinNumText(int32_t addCoinNum);

protected:
    void OnLoopState() override { _onLoopStateSubject.OnNext(this); }

private:
    Settings _settings;
    platform::Subject<ClearResultView*> _onLoopStateSubject;
};

}  // namespace game
