/*
 * Turns the safe area, in pixels, into anchors given as fractions of the screen size. Apply stores
 * the values it last worked from, and an unforced call returns early while they are unchanged.
 * Position and size offsets are set to zero so that the anchors alone decide the rectangle.
 */
#include "ui/AdjustSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace ui {

using platform::Vector2;

namespace {
// The square of 0.00001 in single precision: below it an anchor counts as (0, 0).
constexpr float ZeroAnchorSquared = 9.9999994e-11f;
}  // namespace

void AdjustSafeArea::Configure(const Settings& settings) {
    _settings = settings;
}

// Edges are bits: Left and Top together are 5, which contains 4 (Top) but not 2 (Right).
bool AdjustSafeArea::Has(Edge edge) const {
    return (static_cast<int32_t>(_settings.controlEdges) & static_cast<int32_t>(edge)) != 0;
}

void AdjustSafeArea::Apply(bool force) {
    platform::RectTransform* rect = gameObject().GetComponent<platform::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const platform::Rect safeArea = platform::Screen::SafeArea();
    const int32_t width = platform::Screen::Width();
    const int32_t height = platform::Screen::Height();
    // Avoids dividing by zero below, and returns before the last values are stored, so a later
    // call still sees the change.
    if (width == 0 || height == 0) {
        return;
    }
    if (!force) {
        const Vector2& anchorMax = rect->AnchorMax();
        const bool maxIsZero = glm::dot(anchorMax, anchorMax) < ZeroAnchorSquared;
        if (!maxIsZero && safeArea == lastSafeArea && width == lastResolution[0] &&
            height == lastResolution[1] && lastControlEgdes == _settings.controlEdges) {
            return;
        }
    }
    lastResolution[0] = width;
    lastResolution[1] = height;
    lastSafeArea = safeArea;
    lastControlEgdes = _settings.controlEdges;

    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // On a screen 1000 wide, a safe area from 50 to 950 gives 0.05 and 0.95; an edge not
    // controlled keeps 0 or 1.
    const Vector2 anchorMin{Has(Edge::Left) ? safeArea.XMin() / w : 0.0f,
                            Has(Edge::Bottom) ? safeArea.YMin() / h : 0.0f};
    const Vector2 anchorMax{Has(Edge::Right) ? safeArea.XMax() / w : 1.0f,
                            Has(Edge::Top) ? safeArea.YMax() / h : 1.0f};
    rect->SetAnchors(anchorMin, anchorMax);
}

}  // namespace ui
