/*
 * Extends the shared popup with three toggles that callers fetch through accessors; opening and
 * closing stay in PopupView.
 */
#pragma once

#include "platform/core/Ref.h"
#include "ui/PopupView.h"

namespace ui {

class UIToggle;

// The settings panel in the popup pattern, with its three switches.
class GameSettingView final : public PopupView {
public:
    struct Settings {
        // ConfigurePopup takes this part separately, and Show, Hide and CloseButton work from
        // PopupView's own settings, not from this member.
        PopupView::Settings popup{};
        platform::Ref<UIToggle> soundToggle{};
        platform::Ref<UIToggle> musicToggle{};
        platform::Ref<UIToggle> vibrationToggle{};
    };

    GameSettingView() = default;
    void Configure(const Settings& settings);

    UIToggle* SoundToggle() const { return _settings.soundToggle.Get(); }
    UIToggle* MusicToggle() const { return _settings.musicToggle.Get(); }
    UIToggle* VibrationToggle() const { return _settings.vibrationToggle.Get(); }

private:
    Settings _settings;
};

}  // namespace ui
