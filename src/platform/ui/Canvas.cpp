/*
 * Keeps a root canvas fitted to the screen and registered with the UI system while it is enabled.
 * MatchScreen derives the scale, then writes size, position and scale to the transforms; Size
 * reads the stored size back. SetSortOrder and OnDisable go to the UI system only if OnEnable
 * really added the canvas, which _registered records.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {

float Canvas::ScaleFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0.0f;
    }
    return std::min(static_cast<float>(width) / ReferenceWidth,
                    static_cast<float>(height) / ReferenceHeight);
}

Vector2 Canvas::Size() const {
    return _rectTransform != nullptr ? _rectTransform->SizeDelta() : Vector2(0.0f);
}

void Canvas::SetSortOrder(int order) {
    _sortOrder = order;
    if (_registered) {
        UISystem::Current().SortCanvases();
    }
}

RectTransform& Canvas::rectTransform() {
    if (_rectTransform == nullptr) {
        _rectTransform = gameObject().GetComponent<RectTransform>();
        if (_rectTransform == nullptr) {
            _rectTransform = gameObject().AddComponent<RectTransform>();
        }
    }
    return *_rectTransform;
}

void Canvas::MatchScreen(int width, int height) {
    const float scale = ScaleFor(width, height);
    // ScaleFor gives 0 for a screen without area; going on would divide by it below.
    if (scale <= 0.0f) {
        return;
    }
    _scaleFactor = scale;
    RectTransform& rect = rectTransform();
    // For 720 × 1600 the ratios are 0.667 and 0.833; dividing by the smaller gives 1080 × 2400
    // canvas units.
    const Vector2 size{static_cast<float>(width) / scale, static_cast<float>(height) / scale};
    // Size, position and scale are each written only when they differ, so an unchanged screen
    // calls no setter.
    if (rect.SizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
    const Vector2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    if (rect.AnchoredPosition() != centre) {
        rect.SetAnchoredPosition(centre);
    }
    const Vector3 scale3{scale, scale, 1.0f};
    if (transform().LocalScale() != scale3) {
        transform().SetLocalScale(scale3);
    }
}

void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    if (transform().Parent() != nullptr) {
        Log::Warning("[Canvas] '{0}' is not a root object; it is not drawn on its own",
                     gameObject().Name());
        // Leaves _registered false, so OnDisable does not remove a canvas that was never added.
        return;
    }
    UISystem::Current().AddCanvas(*this);
    _registered = true;
}

void Canvas::OnDisable() {
    if (_registered) {
        UISystem::Current().RemoveCanvas(*this);
        _registered = false;
    }
}

}  // namespace platform
