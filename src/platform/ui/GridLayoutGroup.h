#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

// Arranges the active children of its element in a grid of fixed-size cells, row by row from the
// top, the grid centred horizontally in the element. Children take anchors and pivot at the top
// left; their own size and position are overwritten every frame.
class GridLayoutGroup final : public Component {
public:
    struct Settings {
        Vector2 cellSize{300.0f, 160.0f};
        Vector2 spacing{40.0f, 40.0f};
        int columns = 3;
        float top = 0.0f;  // space above the first row, in canvas units
    };
    // Scene building only.
    void Configure(const Settings& settings) { _settings = settings; }

    // Places the children now (it also happens every frame).
    void Arrange();

protected:
    void Update() override { Arrange(); }

private:
    Settings _settings;
};

}  // namespace platform
