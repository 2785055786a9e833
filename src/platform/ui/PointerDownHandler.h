#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the pointer went down on the element (or a
// child that does not take it). See EventSystem for who is told.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;

protected:
    PointerDownHandler() = default;
    PointerDownHandler(const PointerDownHandler&) = default;
    PointerDownHandler& operator=(const PointerDownHandler&) = default;
};

}  // namespace platform
