#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {

class RectTransform;

// The root of a screen-space UI: its elements are laid out in canvas units and drawn over the
// world. The canvas is designed for a 1080 × 1920 reference screen and scales to the real one
// by the "expand" rule: the scale factor is the smaller of width / 1080 and height / 1920, so
// the whole reference area always fits on the screen and the canvas grows past the reference
// in the other direction (a 1080 × 2400 phone gives a 1080 × 2400 canvas at scale 1; a 540 ×
// 960 window a 1080 × 1920 canvas at scale 0.5; a 1920 × 1080 window 3413 × 1920 at 0.5625).
//
// The canvas keeps its RectTransform (added in Awake when missing) the size of the screen in
// canvas units, and its transform at the screen's centre scaled by the scale factor, so world
// positions of UI elements are screen pixels. A canvas must be a root object. Canvases draw
// in their sort order (lower first; equal orders in the order they were enabled), and the
// elements of one canvas in hierarchy order, each parent before its children: what is drawn
// last is on top, and takes pointer events first.
class Canvas final : public Component {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    Canvas() = default;

    // The match rule: screen pixels per canvas unit for a screen of width × height pixels
    // (0 when the screen has no area).
    static float ScaleFor(int width, int height);

    float ScaleFactor() const { return _scaleFactor; }
    // The canvas's extent in canvas units.
    Vector2 Size() const;

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order);

    RectTransform& rectTransform();

    // Follows a screen of width × height pixels; the UI system calls it before every event
    // dispatch and draw. A screen without area leaves the canvas as it was.
    void MatchScreen(int width, int height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* _rectTransform = nullptr;
    float _scaleFactor = 1.0f;
    int _sortOrder = 0;
    bool _registered = false;
};

}  // namespace platform
