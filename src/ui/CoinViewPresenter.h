#pragma once

#include "platform/core/Ref.h"
#include "ui/UIPresenter.h"

namespace ui {

class CoinView;

// Fills the coin counter from the save when the level starts.
class CoinViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<CoinView> view{};  // required
    };

    CoinViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    CoinView* View() const { return _settings.view.Get(); }

    // Base initialisation, then the saved Coin on the counter.
    void Initialize(ui::UIManager& uiManager) override;

private:
    Settings _settings;
};

}  // namespace ui
