#pragma once

#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/Selectable.h"

namespace platform {

class RectTransform;

// A value between MinValue and MaxValue shown as a bar filling from the left. The fill
// rectangle's anchors are kept at (0, 0) to (n, 1) and the handle's at (n, 0) to (n, 1), n the
// normalised value; either may be absent. While interactable, pressing or dragging on the
// slider sets the value from the pointer's place across the slider's own rectangle. Every
// change of the value is published with the new value; a value that does not change (after
// clamping and, with WholeNumbers, rounding) publishes nothing.
class Slider final : public Selectable, public PointerDownHandler, public DragHandler {
public:
    Slider() = default;

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Value mapped to [0, 1] (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Observable<float>& OnValueChangedObserver() { return _onValueChanged; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Subject<float> _onValueChanged;
};

}  // namespace platform
