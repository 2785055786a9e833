#pragma once

namespace platform {

// Implemented by components that want to hear when their scene object is about to be drawn.
// Each frame, every camera that finds one of the object's renderers in its view calls
// OnWillRenderObject on each enabled receiver of that object (so an object seen by two cameras
// hears it twice). It runs in headless mode too, where nothing is drawn afterwards.
class RenderNotificationReceiver {
public:
    virtual void OnWillRenderObject() = 0;

protected:
    ~RenderNotificationReceiver() = default;
};

}  // namespace platform
