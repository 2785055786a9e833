#pragma once

#include "game/screens/ResultPanelView.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Animator;
}

namespace ui {
class UIButton;
}  // namespace ui

namespace game {

// The panel shown after the player is caught, with its restart button. It publishes itself on
// OnLoopStateObserver every time its animator enters "Loop".
class GameOverResultView final : public ResultPanelView {
public:
    struct Settings {
        platform::Ref<platform::Animator> animator{};  // states "In", "Loop"; "IsIn", "IsInButton"
        platform::Ref<ui::UIButton> button{};
    };

    GameOverResultView() = default;
    void Configure(const Settings& settings);

    ui::UIButton* Button() const { return _settings.button.Get(); }
    platform::Observable<GameOverResultView*>& OnLoopStateObserver() { return _onLoopStateSubject; }

protected:
    void OnLoopState() override { _onLoopStateSubject.OnNext(this); }

private:
    Settings _settings;
    platform::Subject<GameOverResultView*> _onLoopStateSubject;
};

}  // namespace game
