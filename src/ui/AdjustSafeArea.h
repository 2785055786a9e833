#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"

namespace platform {
class RectTransform;
}

namespace ui {

// Fits its object's UI rectangle to the screen's safe area by its anchors, edge by edge: an
// edge in controlEdges follows the safe area, the others stay at the screen's edge. It applies
// itself whenever it is enabled, and every frame after that when the safe area, the screen
// size or controlEdges has changed, or when its maximum anchor is (0, 0).
class AdjustSafeArea final : public platform::Component {
public:
    enum class Edge : int32_t {
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8,
    };

    // Designer data.
    struct Settings {
        Edge controlEdges = static_cast<Edge>(-1);  // all bits: every edge
    };

    AdjustSafeArea() = default;
    void Configure(const Settings& settings);

    // Fits the rectangle now, or (without `force`) only when something changed since the last
    // time. Needs a RectTransform on the object; without one it does nothing.
    void Apply(bool force);

protected:
    void OnEnable() override { Apply(true); }
    void Update() override { Apply(false); }

private:
    bool Has(Edge edge) const;

    Settings _settings;
    platform::Rect lastSafeArea;
    int32_t lastResolution[2] = {0, 0};
    Edge lastControlEgdes = static_cast<Edge>(0);
};

constexpr AdjustSafeArea::Edge operator|(AdjustSafeArea::Edge a, AdjustSafeArea::Edge b) {
    return static_cast<AdjustSafeArea::Edge>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

}  // namespace ui
