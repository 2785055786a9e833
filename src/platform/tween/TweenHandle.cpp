/*
 * Asks the runner whether slot and generation still match; Kill depends on that check, because
 * KillHandle receives the slot alone.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenRunner.h"

namespace platform {

bool TweenHandle::IsActive() const {
    return _runner != nullptr && _runner->Find(*this) != nullptr;
}

void TweenHandle::Kill(bool complete) {
    if (IsActive()) {
        _runner->KillHandle(_slot, complete);
    }
}

}  // namespace platform
