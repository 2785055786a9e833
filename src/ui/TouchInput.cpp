/*
 * Turns pointer callbacks and frame ticks into TouchInputParam records on one subject. Beginning a
 * drag stores its start point in canvas units, and the later move and end events are measured from
 * that point, so OnBeginDrag has to come first in a gesture. The other records, the begin record
 * included, leave their axes at zero.
 */
#include "ui/TouchInput.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace ui {

using platform::Vector2;
using EEventType = TouchInputParam::EEventType;

namespace {

// Below -1 gives -1, otherwise the smaller of the value and 1.
float ClampAxis(float axis) {
    if (axis < -1.0f) {
        return -1.0f;
    }
    return axis < 1.0f ? axis : 1.0f;
}

}  // namespace

void TouchInput::Configure(const Settings& settings) {
    _settings = settings;
}

// Has to run before a drag begins: a start point stored without the rectangle is (0, 0), and later
// moves would be measured from the screen's centre.
void TouchInput::Initialize(platform::RectTransform* canvasRect) {
    _canvasRect = canvasRect;
}

void TouchInput::OnPointerDown(const platform::PointerEventData&) {
    Publish(EEventType::OnPointerDown);
}

void TouchInput::OnPointerUp(const platform::PointerEventData&) {
    Publish(EEventType::OnPointerUp);
}

void TouchInput::OnBeginDrag(const platform::PointerEventData& eventData) {
    // Stays in place until the next drag begins, so the end record is measured from the same start
    // as the moves.
    _beginPosition = ToLocalPosition(eventData.position);
    Publish(EEventType::BeginDrag);
}

void TouchInput::OnDrag(const platform::PointerEventData& eventData) {
    PublishDrag(EEventType::MoveDrag, eventData.position);
}

void TouchInput::OnEndDrag(const platform::PointerEventData& eventData) {
    PublishDrag(EEventType::EndDrag, eventData.position);
}

void TouchInput::Update() {
    Publish(EEventType::Update);
}

Vector2 TouchInput::ToLocalPosition(const Vector2& touchPos) const {
    const platform::RectTransform* canvasRect = _canvasRect.Get();
    if (canvasRect == nullptr) {
        return {0.0f, 0.0f};
    }
    const auto width = static_cast<float>(platform::Screen::Width());
    const auto height = static_cast<float>(platform::Screen::Height());
    const Vector2& size = canvasRect->SizeDelta();
    // On a screen 1080 pixels wide with a canvas 720 wide, x = 810 gives (810 - 540) / 1080 * 720
    // = 180 canvas units.
    return {(touchPos.x - width * 0.5f) / width * size.x,
            (touchPos.y - height * 0.5f) / height * size.y};
}

void TouchInput::Publish(EEventType type) {
    TouchInputParam param;
    param.EventType = type;
    _touchInputSubject.OnNext(param);
}

void TouchInput::PublishDrag(EEventType type, const Vector2& touchPos) {
    const Vector2 local = ToLocalPosition(touchPos);
    TouchInputParam param;
    // With moveDeltaMax 256, a drag of 384 canvas units gives AxisX 1.5 and ClampedAxisX 1. The
    // divisor is not checked here, so the setting must be above 0.
    param.AxisX = (local.x - _beginPosition.x) / _settings.moveDeltaMax;
    param.AxisY = (local.y - _beginPosition.y) / _settings.moveDeltaMax;
    param.ClampedAxisX = ClampAxis(param.AxisX);
    param.ClampedAxisY = ClampAxis(param.AxisY);
    param.EventType = type;
    _touchInputSubject.OnNext(param);
}

}  // namespace ui
