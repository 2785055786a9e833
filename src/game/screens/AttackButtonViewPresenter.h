#pragma once

#include "game/screens/UIPresenter.h"
#include "platform/core/Ref.h"

namespace game {

class AttackButtonView;

// Holds the attack row, which the game manager sets up and reads.
class AttackButtonViewPresenter final : public UIPresenter {
public:
    struct Settings {
        platform::Ref<AttackButtonView> view{};  // required
    };

    AttackButtonViewPresenter() = default;
    void Configure(const Settings& settings) { _settings = settings; }

    AttackButtonView* View() const { return _settings.view.Get(); }

private:
    Settings _settings;
};

}  // namespace game
