/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position on
 * the transform. The position lives in two places, here and on the transform, and _placed
 * remembers what was last written, so a difference shows that something else moved the object.
 * Setters and the layout pass both end in Place, the one method that writes the transform. The hit
 * test goes the other way, from a screen point through the inverse of the world matrix into the
 * element's own rectangle.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {

template <class Change>
void RectTransform::KeepingPosition(Change&& change) {
    // Read before the change: if the transform was moved from outside, the position is worked out
    // from the old anchors and pivot, and the new ones would give another result.
    const Vector2 position = AnchoredPosition();
    change();
    _anchoredPosition = position;
    Place(ParentRect());
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    KeepingPosition([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    KeepingPosition([&] { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    KeepingPosition([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(const Vector2& pivot) {
    KeepingPosition([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    KeepingPosition([&] { _sizeDelta = sizeDelta; });
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector2 local = LocalPoint();
    // The stored position counts only while the transform still stands where Place put it;
    // otherwise it is derived afresh from the transform.
    if (!_placed || *_placed != local) {
        return local - ReferencePoint(ParentRect());
    }
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    _anchoredPosition = position;
    Place(ParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    // With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 200 * 0.5
    // + 20 = 120; a pivot of 0.5 then puts the left edge at -60.
    const Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = transform().Parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Climbs the chain of parents through GetRect on each call, which is why the layout pass hands the
// parent's rectangle down instead.
Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

std::optional<Vector2> RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    // The plane's x and y axes as the screen sees them; solve point = origin + a·x + b·y.
    const glm::mat4 m = transform().LocalToWorldMatrix();
    const float ax = m[0][0], ay = m[0][1], bx = m[1][0], by = m[1][1];
    const float determinant = ax * by - bx * ay;
    // Axes that are parallel or have no length on the screen cannot be solved for, and the
    // division below would blow up.
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;
    }
    const float px = screenPoint.x - m[3][0];
    const float py = screenPoint.y - m[3][1];
    return Vector2{(by * px - bx * py) / determinant, (ax * py - ay * px) / determinant};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    const std::optional<Vector2> local = ScreenToLocal(screenPoint);
    return local && GetRect().Contains(*local);
}

void RectTransform::ApplyLayout(const Rect& parent) {
    const Vector2 local = LocalPoint();
    // An outside move wins over the stored position, and the transform is left where it is.
    if (!_placed || *_placed != local) {
        _anchoredPosition = local - ReferencePoint(parent);
        _placed = local;
        return;
    }
    // Skips the write to the transform when the parent's rectangle has not shifted the element.
    if (ReferencePoint(parent) + _anchoredPosition != local) {
        Place(parent);
    }
}

// For a parent from x -100 to 100, anchors 0 and 1 and a pivot of 0.25, the point is -100 + 200 *
// 0.25 = -50.
Vector2 RectTransform::ReferencePoint(const Rect& parent) const {
    const Vector2 anchorMin = parent.Min() + _anchorMin * parent.Size();
    const Vector2 anchorMax = parent.Min() + _anchorMax * parent.Size();
    return anchorMin + (anchorMax - anchorMin) * _pivot;
}

Vector2 RectTransform::LocalPoint() const {
    const Vector3& local = transform().LocalPosition();
    return {local.x, local.y};
}

void RectTransform::Place(const Rect& parent) {
    const Vector2 point = ReferencePoint(parent) + _anchoredPosition;
    Transform& t = transform();
    // The layout is flat, so the z set by others is carried over.
    t.SetLocalPosition({point.x, point.y, t.LocalPosition().z});
    _placed = point;
}

}  // namespace platform
