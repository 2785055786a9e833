#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "ui/TouchInputParam.h"

namespace platform {
class RectTransform;
}

namespace ui {

// The level's single source of screen touches. It sits on a UI element that takes pointer
// events (the full-screen touch surface behind the buttons) and turns each pointer event the
// UI event system gives it into one TouchInputParam on TouchInputObserver, and publishes an
// Update record every frame besides. Drag records carry the displacement from where the drag
// began, in canvas units over _moveDeltaMax. The order of the records within a gesture is the
// event system's; this component adds no ordering and no threshold of its own.
class TouchInput final : public platform::Component,
                         public platform::PointerDownHandler,
                         public platform::PointerUpHandler,
                         public platform::BeginDragHandler,
                         public platform::DragHandler,
                         public platform::EndDragHandler {
public:
    // Designer data.
    struct Settings {
        float moveDeltaMax = 256.0f;  // canvas units of drag that make an axis value of 1; > 0
    };

    TouchInput() = default;
    void Configure(const Settings& settings);

    platform::Observable<TouchInputParam>& TouchInputObserver() { return _touchInputSubject; }

    // Gives the canvas rectangle whose size converts pixels to canvas units. Until then every
    // position counts as (0, 0), so drag axes are 0.
    void Initialize(platform::RectTransform* canvasRect);

    void OnPointerDown(const platform::PointerEventData& eventData) override;
    void OnPointerUp(const platform::PointerEventData& eventData) override;
    void OnBeginDrag(const platform::PointerEventData& eventData) override;
    void OnDrag(const platform::PointerEventData& eventData) override;
    void OnEndDrag(const platform::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    // A screen position in pixels as canvas units from the screen's centre.
    platform::Vector2 ToLocalPosition(const platform::Vector2& touchPos) const;
    void Publish(TouchInputParam::EEventType type);
    void PublishDrag(TouchInputParam::EEventType type, const platform::Vector2& touchPos);

    Settings _settings;
    platform::Ref<platform::RectTransform> _canvasRect;
    platform::Subject<TouchInputParam> _touchInputSubject;
    platform::Vector2 _beginPosition{0.0f, 0.0f};  // shared by all pointers
};

}  // namespace ui
