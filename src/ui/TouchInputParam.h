#pragma once

#include <cstdint>

namespace ui {

// One record of the touch stream: what happened and, for drag records, how far the drag has
// gone. Published by value, so a subscriber may keep its copy as long as it likes.
struct TouchInputParam {
    enum class EEventType : int32_t {
        BeginDrag = 0,
        MoveDrag = 1,
        EndDrag = 2,
        OnPointerDown = 3,
        OnPointerUp = 4,
        Update = 5,  // once every frame, touched or not
    };

    float ClampedAxisX = 0.0f;  // AxisX clamped to [-1, 1]
    float ClampedAxisY = 0.0f;
    float AxisX = 0.0f;  // drag displacement since the drag began, over the full-scale distance
    float AxisY = 0.0f;
    EEventType EventType = EEventType::Update;
};

}  // namespace ui
