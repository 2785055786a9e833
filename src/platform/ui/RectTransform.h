#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace platform {

// The rectangle of a UI element, laid out in its parent's rectangle (canvas units). It sits next
// to the object's Transform and places it:
//   - the anchors (fractions of the parent rectangle, AnchorMin to AnchorMax) mark an area of
//     the parent; the element's size is that area's size plus SizeDelta;
//   - AnchoredPosition is where the element's pivot (a fraction of its own size) lies from the
//     point of the anchor area that the pivot fraction picks;
//   - the transform's local position (x, y) is kept at that pivot point, so the transform's
//     world matrix maps the element's own rectangle (GetRect) to the screen.
// The anchored position is kept when anchors, pivot or size change, and when the parent's
// rectangle changes (the UI system re-places every element before it dispatches events and
// before it draws). A position set on the transform itself (a tween moving the object, a
// re-parenting) is taken over as the new anchored position.
// An element whose parent has no RectTransform is laid out in an empty rectangle at the
// parent's origin.
class RectTransform final : public Component {
public:
    RectTransform() = default;

    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& sizeDelta);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // The element's rectangle in its own space: the pivot at the origin.
    Rect GetRect() const { return RectIn(ParentRect()); }
    // The same for a given parent rectangle.
    Rect RectIn(const Rect& parent) const;
    // The parent's rectangle in the parent's space, or an empty one at the origin.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // A screen point (pixels) on the element's plane, in its own space; empty when the element
    // is squashed to nothing. The plane is seen straight on, as the screen shows it.
    std::optional<Vector2> ScreenToLocal(const Vector2& screenPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // Layout pass (the UI system, parents before children): takes over a position set on the
    // transform from outside, then places the transform for the parent rectangle `parent`.
    void ApplyLayout(const Rect& parent);

private:
    Vector2 ReferencePoint(const Rect& parent) const;
    Vector2 LocalPoint() const;
    void Place(const Rect& parent);
    // Changes a layout value while the anchored position stays.
    template <class Change>
    void KeepingPosition(Change&& change);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    // The local (x, y) this component last gave the transform; unset until it first places it.
    std::optional<Vector2> _placed;
};

}  // namespace platform
