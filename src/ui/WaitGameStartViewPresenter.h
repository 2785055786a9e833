#pragma once

#include "platform/core/Ref.h"
#include "ui/GameEvents.h"
#include "ui/UIPresenter.h"

namespace ui {

class WaitGameStartView;

// Hides the start prompt when play begins; nothing shows it again in that level.
class WaitGameStartViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<WaitGameStartView> view{};  // required
    };

    WaitGameStartViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    WaitGameStartView* View() const { return _settings.view.Get(); }

    // Base initialisation, then the game manager's events.
    void Initialize(ui::UIManager& uiManager) override;
    // On every game start the view's object goes inactive. Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    Settings _settings;
};

}  // namespace ui
