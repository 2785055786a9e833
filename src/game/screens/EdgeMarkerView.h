#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

// Markers at the edge of the watched area that point the way to threats the player cannot see.
// The view's own rectangle is the watched area: the part of the screen where the world shows
// unhidden (the screen less the controls that cover it). Its markers are its children; the
// presenter places them in screen pixels.
class EdgeMarkerView final : public platform::Component {
public:
    struct Marker {
        platform::Ref<platform::RectTransform> root{};  // placed on the edge; hidden while unused
        platform::Ref<platform::Transform> pointer{};   // turned towards the threat; may be missing
    };

    struct Settings {
        std::vector<Marker> markers{};
        // Canvas units from the watched area's edge to a marker's centre, so that a marker
        // stands whole inside the area.
        float markerInset = 90.0f;
    };

    EdgeMarkerView() = default;
    void Configure(Settings settings) { _settings = std::move(settings); }

    std::size_t MarkerCount() const { return _settings.markers.size(); }
    // The watched area in screen pixels; empty without a RectTransform.
    platform::Rect ScreenRect() const;
    // The watched area shrunk by the marker inset on every side: where marker centres go.
    platform::Rect MarkerRect() const;

    // Shows marker `index` centred on `screenPoint` (pixels), its pointer turned `degrees`
    // anticlockwise from straight up. Nothing for an index beyond the markers.
    void Show(std::size_t index, platform::Vector2 screenPoint, float degrees);
    // Hides every marker from `index` on.
    void HideFrom(std::size_t index);

private:
    Settings _settings;
};

}  // namespace game
