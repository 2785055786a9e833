/*
 * Manages ownership of coroutine frames and links nested routines through their promises. Awaiting
 * a routine runs it at once: if it suspends, the awaiting one stays suspended with the parent and
 * child links set, otherwise it carries on directly. Timed waits are stored as absolute resume
 * times.
 */
#include "platform/core/Routine.h"

#include <utility>

#include "platform/core/Time.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

Routine::Handle Routine::Release() {
    // Empties the handle so the destructor leaves the frame alone; destroying it falls to the
    // caller.
    return std::exchange(_handle, {});
}

bool Routine::await_suspend(Handle awaiting) noexcept {
    awaiting.promise().child = _handle;
    _handle.promise().parent = awaiting;
    // Run the nested routine at once, up to its first suspension or its end.
    _handle.resume();
    if (!_handle.done()) {
        return true;
    }
    awaiting.promise().child = {};
    return false;
}

void Routine::await_resume() {
    // An exception stored by the nested routine surfaces here, inside the routine that awaited it.
    if (_handle && _handle.promise().exception) {
        std::rethrow_exception(_handle.promise().exception);
    }
}

void RoutineWait::await_suspend(Routine::Handle handle) noexcept {
    auto& promise = handle.promise();
    promise.wait = wait;
    promise.condition = std::move(condition);
    if (wait == Routine::Wait::Seconds) {
        promise.resumeAt = Time::TimeSinceStart() + seconds;
    } else if (wait == Routine::Wait::SecondsRealtime) {
        promise.resumeAt = Time::UnscaledTimeSinceStart() + seconds;
    }
}

}  // namespace platform
