#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the pointer that went down on this element was
// released, wherever it is now. See EventSystem for who is told.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;

protected:
    PointerUpHandler() = default;
    PointerUpHandler(const PointerUpHandler&) = default;
    PointerUpHandler& operator=(const PointerUpHandler&) = default;
};

}  // namespace platform
