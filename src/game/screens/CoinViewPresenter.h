#pragma once

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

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
    void Initialize(game::UIManager& uiManager) override;

private:
    Settings _settings;
};

}  // namespace game
