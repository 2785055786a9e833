#pragma once

#include <glm/mat4x4.hpp>

#include "platform/math/Rect.h"

namespace platform {

class FontCache;

// What a graphic needs to put itself into the frame's draw list.
struct UIDrawContext {
    glm::mat4 localToScreen{1.0f};  // the element's own space to screen pixels
    Rect rect;                      // the element's rectangle in its own space
    float canvasScale = 1.0f;       // screen pixels per canvas unit
    FontCache* fonts = nullptr;

    Vector2 ToScreen(const Vector2& local) const {
        const glm::vec4 p = localToScreen * glm::vec4(local.x, local.y, 0.0f, 1.0f);
        return {p.x, p.y};
    }
};

}  // namespace platform
