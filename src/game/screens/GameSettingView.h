/*
 * Adds three switches to the popup base and hands them out as plain pointers, for a presenter to
 * subscribe to and set. The popup part of the settings travels on to the base through Configure.
 */
#pragma once

#include "platform/core/Ref.h"
#include "ui/PopupView.h"

namespace ui {
class UIToggle;
}  // namespace ui

namespace game {

// The settings panel in the popup pattern, with its three switches.
class GameSettingView final : public ui::PopupView {
public:
    struct Settings {
        ui::PopupView::Settings popup{};
        platform::Ref<ui::UIToggle> soundToggle{};
        platform::Ref<ui::UIToggle> musicToggle{};
        platform::Ref<ui::UIToggle> vibrationToggle{};
    };

    GameSettingView() = default;
    void Configure(const Settings& settings);

    // Null while no toggle is assigned, so callers check before use; the same holds for the other
    // two.
    ui::UIToggle* SoundToggle() const { return _settings.soundToggle.Get(); }
    ui::UIToggle* MusicToggle() const { return _settings.musicToggle.Get(); }
    ui::UIToggle* VibrationToggle() const { return _settings.vibrationToggle.Get(); }

private:
    Settings _settings;
};

}  // namespace game
