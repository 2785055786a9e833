#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the pointer that went down on this element has
// moved far enough to drag. See EventSystem for who is told.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;

protected:
    BeginDragHandler() = default;
    BeginDragHandler(const BeginDragHandler&) = default;
    BeginDragHandler& operator=(const BeginDragHandler&) = default;
};

}  // namespace platform
