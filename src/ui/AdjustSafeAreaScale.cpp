/*
 * Compares the element's size with the safe area's on each update and sets the inverse of the
 * larger ratio as a uniform scale.
 */
#include "ui/AdjustSafeAreaScale.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void AdjustSafeAreaScale::Configure(const Settings& settings) {
    _settings = settings;
}

void AdjustSafeAreaScale::Update() {
    const platform::RectTransform* safeArea = _settings.safeAreaRect.Get();
    if (safeArea == nullptr) {
        return;
    }
    // The object's own rectangle is looked up once and kept in the settings; when not found, the
    // next update tries again.
    if (!_settings.rectTransform) {
        _settings.rectTransform = gameObject().GetComponent<platform::RectTransform>();
        if (!_settings.rectTransform) {
            return;
        }
    }
    const platform::Rect own = _settings.rectTransform->GetRect();
    const platform::Rect target = safeArea->GetRect();
    const float rw = own.width / target.width;
    const float rh = own.height / target.height;
    // An element of 200 by 100 in a target of 100 by 100 has ratios 2 and 1, so the scale is 0.5.
    const float s = 1.0f / (rw > rh ? rw : rh);
    // An element without size (0 / 0, or 1 / 0) has no scale that fits: leave it as it is.
    if (!std::isfinite(s)) {
        return;
    }
    transform().SetLocalScale({s, s, s});
}

}  // namespace ui
