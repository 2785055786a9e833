/*
 * Draws the image as one quad, cutting rectangle and texture by the same fractions so that a
 * partial fill reveals the texture instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIDrawList.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and so falls to 0.
    _fillAmount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

void Image::Populate(UIDrawList& list, const UIDrawContext& context) const {
    if (GetColor().a <= 0.0f) {
        return;
    }
    // The shown part as fractions of the rectangle (and of the texture).
    Vector2 from{0.0f, 0.0f};
    Vector2 to{1.0f, 1.0f};
    if (_type == Type::Filled) {
        if (_fillAmount <= 0.0f) {
            return;
        }
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        if (_fillOrigin == FillOrigin::Start) {
            to[axis] = _fillAmount;
        } else {
            // Filling from the end moves the near edge: an amount of 0.25 shows 0.75 to 1.
            from[axis] = 1.0f - _fillAmount;
        }
    }
    const Rect& r = context.rect;
    const auto at = [&](float fx, float fy) {
        return context.ToScreen({r.x + fx * r.width, r.y + fy * r.height});
    };
    // Corners and texture coordinates share one order, from the lower left through the lower
    // right; changing one list alone would twist the texture.
    list.AddQuad(_texture != nullptr ? _texture : Texture::White(),
                 {at(from.x, from.y), at(to.x, from.y), at(to.x, to.y), at(from.x, to.y)},
                 {Vector2{from.x, from.y}, Vector2{to.x, from.y}, Vector2{to.x, to.y},
                  Vector2{from.x, to.y}},
                 GetColor());
}

}  // namespace platform
