/*
 * Keeps a number within limits and mirrors it in the anchors of a fill and a handle. Value changes
 * from code, new limits and the pointer all pass through Set, which constrains the number, drops
 * it if nothing changed, and otherwise updates the visuals before publishing. Pointer input first
 * becomes a fraction of the slider's own width, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value survives the new limit, yet its fraction has moved: 5 in 0
    // to 10 is 0.5, but in -10 to 10 it is 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    const float range = _maxValue - _minValue;
    // An empty or reversed range gives 0 and never reaches the division.
    return range > 0.0f ? (_value - _minValue) / range : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + std::clamp(normalized, 0.0f, 1.0f) * (_maxValue - _minValue));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    SetFromPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    SetFromPointer(eventData);
}

float Slider::Constrain(float value) const {
    // NaN would stick: every comparison with it fails.
    if (std::isnan(value)) {
        value = _minValue;
    }
    // std::clamp needs its bounds in order, and the minimum may stand above the maximum, for
    // instance between two setter calls.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    if (constrained == _value) {
        return;
    }
    // Stored and shown before publishing, so a subscriber that reads the slider sees the new
    // state.
    _value = constrained;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.OnNext(_value);
    }
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = _fillRect.Get()) {
        fill->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
    }
    if (RectTransform* handle = _handleRect.Get()) {
        handle->SetAnchors({n, 0.0f}, {n, 1.0f});
    }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // Checked on each event, so a slider disabled in the middle of a drag stops following the
    // pointer.
    if (!IsInteractive()) {
        return;
    }
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const std::optional<Vector2> local = rect->ScreenToLocal(eventData.position);
    const Rect area = rect->GetRect();
    if (!local || area.width <= 0.0f) {
        return;
    }
    // On a rectangle 200 wide with its pivot in the middle, XMin is -100, so a local x of 50 gives
    // 150 / 200 = 0.75. A pointer dragged past either end is clamped by SetNormalizedValue.
    SetNormalizedValue((local->x - area.XMin()) / area.width);
}

}  // namespace platform
