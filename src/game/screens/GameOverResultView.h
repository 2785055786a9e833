#pragma once

#include <string>

#include "game/screens/ResultPanelView.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform {
class Animator;
class Label;
}  // namespace platform

namespace ui {
class UIButton;
}  // namespace ui

namespace game {

// The panel shown after the player is caught, with its restart button and a line saying what
// caught the player. It publishes itself on OnLoopStateObserver every time its animator enters
// "Loop".
class GameOverResultView final : public ResultPanelView {
public:
    struct Settings {
        platform::Ref<platform::Animator> animator{};  // states "In", "Loop"; "IsIn", "IsInButton"
        platform::Ref<ui::UIButton> button{};
        platform::Ref<platform::Label> causeText{};  // may be missing
        std::string caughtByZombieText{};
        std::string caughtInBlastText{};
    };

    GameOverResultView() = default;
    void Configure(const Settings& settings);

    ui::UIButton* Button() const { return _settings.button.Get(); }
    // Says whether the player's own blast or the horde caught the player.
    void SetCaughtInBlast(bool caughtInBlast);
    platform::Observable<GameOverResultView*>& OnLoopStateObserver() { return _onLoopStateSubject; }

protected:
    void OnLoopState() override { _onLoopStateSubject.OnNext(this); }

private:
    Settings _settings;
    platform::Subject<GameOverResultView*> _onLoopStateSubject;
};

}  // namespace game
