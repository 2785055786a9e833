#pragma once

namespace platform {
class Transform;
}

namespace game {
class EdgeMarkerView;
}

namespace content {

// The look of the edge markers: a red badge with an exclamation mark and an arrowhead on its rim
// that turns towards the zombie it warns of.
class EdgeMarkerLook {
public:
    static constexpr int MarkerCount = 4;  // more zombies than this at once: the soonest

    // The view as a layer stretched over `hud`, less `bottomCover` canvas units at the bottom
    // (the controls there hide the world under them), holding hidden markers.
    static game::EdgeMarkerView* Build(platform::Transform* hud, float bottomCover);
};

}  // namespace content
