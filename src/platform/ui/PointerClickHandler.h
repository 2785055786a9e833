#pragma once

#include "platform/ui/PointerEventData.h"

namespace platform {

// Implemented by a component that wants to hear that the pointer went down and came up on this
// element. See EventSystem for who is told.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    PointerClickHandler() = default;
    PointerClickHandler(const PointerClickHandler&) = default;
    PointerClickHandler& operator=(const PointerClickHandler&) = default;
};

}  // namespace platform
