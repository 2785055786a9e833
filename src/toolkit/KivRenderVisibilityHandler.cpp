#include "toolkit/KivRenderVisibilityHandler.h"

namespace toolkit {

void KivRenderVisibilityHandler::Update() {
    _isVisible.SetValue(_pendingVisible);
    _pendingVisible = false;
}

void KivRenderVisibilityHandler::OnDisable() {
    _isVisible.SetValue(false);
    // A notification left over from before the disable must not report the object as drawn in
    // the first frame after it is enabled again.
    _pendingVisible = false;
}

}  // namespace toolkit
