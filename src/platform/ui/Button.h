#pragma once

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerUpHandler.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A push button. It takes the pointer through a raycast-target graphic on its own object or on
// a child. While interactable it publishes a press when a pointer goes down on it, a release
// when that pointer comes up (wherever it is; a published press always gets its release, even if
// the button stopped being interactable meanwhile, unless the button is disabled or deactivated
// first, which forgets the press), and a click when the pointer comes up over the button.
class Button final : public Selectable,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
public:
    Button() = default;

    Observable<Unit>& OnPressObserver() { return _onPress; }
    Observable<Unit>& OnReleaseObserver() { return _onRelease; }
    Observable<Unit>& OnClickObserver() { return _onClick; }

    bool IsPressed() const { return _pressCount > 0; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override { _pressCount = 0; }

private:
    Subject<Unit> _onPress;
    Subject<Unit> _onRelease;
    Subject<Unit> _onClick;
    int _pressCount = 0;  // pointers whose press was published and not yet released
};

}  // namespace platform
