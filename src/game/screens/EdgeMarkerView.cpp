/*
 * Turns the view's own rectangle into screen pixels, shrinks it to the area where marker centres
 * may stand, and shows or hides markers by index. Show touches only the marker it is given, so a
 * caller fills the markers from index 0 up and then calls HideFrom with the number it used, or
 * markers from an earlier frame stay visible.
 */
#include "game/screens/EdgeMarkerView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace game {

platform::Rect EdgeMarkerView::ScreenRect() const {
    const auto* rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    // Canvas elements are not turned, so two corners span the area on screen.
    const platform::Rect local = rect->GetRect();
    const platform::Vector3 a = transform().TransformPoint({local.Min(), 0.0f});
    const platform::Vector3 b = transform().TransformPoint({local.Max(), 0.0f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

platform::Rect EdgeMarkerView::MarkerRect() const {
    const platform::Rect area = ScreenRect();
    // The inset is in canvas units, and the view's world scale turns it into pixels: 90 at scale 2
    // gives 180.
    const float inset = _settings.markerInset * std::abs(transform().LossyScale().x);
    // The cap at half the size keeps the result from going negative: with an inset of 90, an area
    // 100 wide gets dx 50 and shrinks to width 0 at its middle.
    const float dx = std::min(inset, area.width / 2.0f);
    const float dy = std::min(inset, area.height / 2.0f);
    return {area.x + dx, area.y + dy, area.width - 2.0f * dx, area.height - 2.0f * dy};
}

void EdgeMarkerView::Show(std::size_t index, platform::Vector2 screenPoint, float degrees) {
    if (index >= _settings.markers.size()) {
        return;
    }
    const Marker& marker = _settings.markers[index];
    platform::RectTransform* root = marker.root.Get();
    if (root == nullptr) {
        return;
    }
    root->gameObject().SetActive(true);
    root->transform().SetPosition({screenPoint, 0.0f});
    if (platform::Transform* pointer = marker.pointer.Get()) {
        pointer->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
}

void EdgeMarkerView::HideFrom(std::size_t index) {
    for (std::size_t i = index; i < _settings.markers.size(); ++i) {
        if (platform::RectTransform* root = _settings.markers[i].root.Get()) {
            root->gameObject().SetActive(false);
        }
    }
}

}  // namespace game
