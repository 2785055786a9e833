#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the dragging pointer moved. See EventSystem
// for who is told.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;

protected:
    DragHandler() = default;
    DragHandler(const DragHandler&) = default;
    DragHandler& operator=(const DragHandler&) = default;
};

}  // namespace platform
