#pragma once

#include "ui/PopupView.h"

namespace ui {

// A retry panel in the popup pattern. The game does not open it; a scene may.
class RetryView final : public PopupView {
public:
    RetryView() = default;
    void Configure(const Settings& settings) { ConfigurePopup(settings); }
};

}  // namespace ui
