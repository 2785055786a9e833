#pragma once

#include "platform/core/Ref.h"
#include "ui/GameEvents.h"
#include "ui/UIPresenter.h"

namespace ui {

class UIButton;

// Shows the retry button during play only. Its clicks are handled by the main play state.
class RetryViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<UIButton> retryButton{};  // required
    };

    RetryViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    UIButton* RetryButton() const { return _settings.retryButton.Get(); }

    // Base initialisation, then the game manager's events.
    void Initialize(ui::UIManager& uiManager) override;
    // The button's object goes active on game start and inactive on clear and on game over.
    // Tied to this presenter.
    void SubscribeGameEvents(const GameEvents& events);

private:
    Settings _settings;
};

}  // namespace ui
