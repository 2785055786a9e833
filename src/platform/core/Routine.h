#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/core/Coroutine.h"

namespace platform {

// A frame routine: a C++20 coroutine that a component runs over several frames.
//
//   Routine Blink(Ref<Light> light) {
//       for (;;) {
//           co_await WaitForSeconds(0.5f);
//           ...
//       }
//   }
//   StartCoroutine(Blink(light));
//
// It may suspend with co_await NextFrame(), WaitForSeconds(s), WaitForSecondsRealtime(s),
// WaitUntil(pred), WaitWhile(pred), or another Routine (which then runs to its end first).
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class Wait : uint8_t { NextFrame, Seconds, SecondsRealtime, Until, While };

    struct promise_type {
        Wait wait = Wait::NextFrame;
        double resumeAt = 0.0;  // clock time for the two timed waits
        std::function<bool()> condition;
        Handle child;   // the nested routine this one is waiting for
        Handle parent;  // the routine waiting for this one
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // A finished routine stays suspended here; whoever resumed it (the routine runner,
            // or the routine that started it) continues the routine awaiting it. Handing
            // control over by returning the awaiting handle would need tail calls, which some
            // targets lack.
            void await_suspend(Handle) noexcept {}
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame to a new owner (the routine runner).
    Handle Release();

    // Awaiting a routine runs it to its end (over as many frames as it takes) before continuing.
    // It runs at once up to its first suspension; one that finishes there never suspends the
    // routine awaiting it.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle awaiting) noexcept;
    void await_resume();

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Identifies a started routine so that it can be stopped; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct RoutineWait {
    Routine::Wait wait;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept;
    void await_resume() const noexcept {}
};

// Resume in the next frame.
inline RoutineWait NextFrame() {
    return RoutineWait{Routine::Wait::NextFrame, 0.0f, {}};
}
// Resume once `seconds` of scaled game time have passed.
inline RoutineWait WaitForSeconds(float seconds) {
    return RoutineWait{Routine::Wait::Seconds, seconds, {}};
}
// Resume once `seconds` of unscaled time have passed.
inline RoutineWait WaitForSecondsRealtime(float seconds) {
    return RoutineWait{Routine::Wait::SecondsRealtime, seconds, {}};
}
// Resume in the first frame (from the next one on) in which `condition` holds.
inline RoutineWait WaitUntil(std::function<bool()> condition) {
    return RoutineWait{Routine::Wait::Until, 0.0f, std::move(condition)};
}
// Resume in the first frame (from the next one on) in which `condition` no longer holds.
inline RoutineWait WaitWhile(std::function<bool()> condition) {
    return RoutineWait{Routine::Wait::While, 0.0f, std::move(condition)};
}

}  // namespace platform
