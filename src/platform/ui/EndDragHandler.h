#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the dragging pointer was released. See
// EventSystem for who is told.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;

protected:
    EndDragHandler() = default;
    EndDragHandler(const EndDragHandler&) = default;
    EndDragHandler& operator=(const EndDragHandler&) = default;
};

}  // namespace platform
