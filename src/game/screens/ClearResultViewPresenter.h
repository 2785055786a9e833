#pragma once

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class ClearResultView;

// Keeps the clear panel hidden from level start until the clear state shows it.
class ClearResultViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<ClearResultView> view{};  // required
    };

    ClearResultViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    ClearResultView* View() const { return _settings.view.Get(); }

    // Base initialisation, then the view's object goes inactive.
    void Initialize(game::UIManager& uiManager) override;

private:
    Settings _settings;
};

}  // namespace game
