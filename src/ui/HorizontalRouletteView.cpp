/*
 * Swings a pin sideways with a coroutine and turns its position into a multiplier by adding up
 * cell widths from the strip's left edge. Update toggles the coroutine on the space key and
 * refreshes the label whether or not the pin is moving. The pin's local x is the only link between
 * the motion and the reading.
 */
#include "ui/HorizontalRouletteView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HorizontalRouletteElement.h"

namespace ui {

namespace {
constexpr float Pi = 3.1415927f;
}

void HorizontalRouletteView::StartRoulette() {
    // Ends a swing already running; two routines would both write the pin's position.
    StopRoulette();
    _moveRoutine = StartCoroutine(MoveRoutine());
}

void HorizontalRouletteView::StopRoulette() {
    if (_moveRoutine) {
        StopCoroutine(_moveRoutine);
        _moveRoutine = {};
    }
}

platform::Routine HorizontalRouletteView::MoveRoutine() {
    float t = 0.0f;
    for (;;) {
        t += platform::Time::DeltaTime();
        if (platform::GameObject* pin = _settings.pin.Get()) {
            platform::Vector3 position = pin->transform().LocalPosition();
            // With a length of 500, x is 500 at t = 0.5, 0 at t = 1 and -500 at t = 1.5.
            position.x = _settings.pinMoveLength * std::sin(t * Pi);
            pin->transform().SetLocalPosition(position);
        }
        co_await platform::NextFrame();
    }
}

HorizontalRouletteView::RouletteResult HorizontalRouletteView::GetResult() const {
    RouletteResult result;
    const platform::RectTransform* strip = _settings.rouletteTotalSizeRect.Get();
    const platform::GameObject* pin = _settings.pin.Get();
    if (strip == nullptr || pin == nullptr) {
        return result;
    }
    // Moves the origin from the strip's centre to its left edge: with a width of 1000 and the pin
    // at x = -200, distance is 300, so among cells 250 wide the second one is read.
    const float distance = strip->SizeDelta().x * 0.5f + pin->transform().LocalPosition().x;
    float sum = 0.0f;
    for (const platform::Ref<HorizontalRouletteElement>& element : _settings.elements) {
        if (!element || element->SizeRect() == nullptr) {
            // A skipped cell adds no width, so the cells after it count as if it took no space.
            continue;
        }
        sum += element->SizeRect()->SizeDelta().x;
        if (sum >= distance) {
            result.Value = element->Value();
            break;
        }
    }
    return result;
}

void HorizontalRouletteView::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Space)) {
        if (isis) {
            StopRoulette();
        } else {
            StartRoulette();
        }
        isis = !isis;
    }
    if (platform::Label* label = _settings.debugText.Get()) {
        label->SetText(HorizontalRouletteElement::FormatValue(GetResult().Value, "0.0"));
    }
}

}  // namespace ui
