#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace platform {

class UIDrawList;
struct UIDrawContext;

// Something a UI element shows: it draws into its object's RectTransform and, while it is a
// raycast target, takes pointer events there (whatever its colour, even fully transparent, so
// an invisible image can catch touches). One graphic per object; an object without a
// RectTransform is neither drawn nor hit.
class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // Appends what it draws this frame.
    virtual void Populate(UIDrawList& list, const UIDrawContext& context) const = 0;

protected:
    Graphic() = default;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace platform
