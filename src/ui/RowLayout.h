#pragma once

#include "platform/core/Component.h"

namespace ui {

// Sets the active children of its element side by side in one row centred in the element, so
// that a child hidden leaves no gap: a lone child stands in the middle. Each child keeps its
// width and its vertical place; its horizontal anchors and pivot go to its centre and its
// horizontal position is overwritten every frame.
class RowLayout final : public platform::Component {
public:
    struct Settings {
        float spacing = 0.0f;  // canvas units between two neighbours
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

}  // namespace ui
