#pragma once

#include "ui/PopupView.h"

namespace game {

// A retry panel in the popup pattern. The game does not open it; a scene may.
class RetryView final : public ui::PopupView {
public:
    RetryView() = default;
    void Configure(const Settings& settings) { ConfigurePopup(settings); }
};

}  // namespace game
