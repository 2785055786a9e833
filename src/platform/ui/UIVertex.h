#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Color.h"

namespace platform {

// One corner of a UI triangle: screen pixels (origin bottom-left), texture coordinate, tint.
struct UIVertex {
    Vector2 position{0.0f};
    Vector2 uv{0.0f};
    Color color;
};

}  // namespace platform
