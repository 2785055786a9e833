#pragma once

#include "platform/core/Component.h"
#include "platform/render/RenderNotificationReceiver.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

namespace toolkit {

// Turns the per-camera "about to be drawn" notification of its object's renderer into a
// reactive flag: true during the frame after the object was drawn by at least one camera.
// Drawing comes after the per-frame updates, so the flag a component reads in its Update says
// whether the object was on screen in the previous frame. Subscribers hear only changes.
// Place it on a scene object that has a renderer of its own; nothing else is ever reported.
class KivRenderVisibilityHandler : public platform::Component,
                                   public platform::RenderNotificationReceiver {
public:
    bool IsVisible() const { return _isVisible.Value(); }
    // The flag as a stream: the current value at once, then every change.
    platform::Observable<bool>& VisibleObserver() { return _isVisible; }

    void OnWillRenderObject() override { _pendingVisible = true; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    platform::BoolReactiveProperty _isVisible{false};
    bool _pendingVisible = false;  // raised by each camera's notification, consumed per frame
};

}  // namespace toolkit
