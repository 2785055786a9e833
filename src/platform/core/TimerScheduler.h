#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Subscription.h"

namespace platform {

// Runs one-shot timers on game time. The frame loop owns one scheduler, makes it current, and
// advances it once per frame; timers that come due fire in the order they were started. A timer
// started while others fire is first considered on the next advance.
class TimerScheduler {
public:
    TimerScheduler();
    ~TimerScheduler();
    TimerScheduler(const TimerScheduler&) = delete;
    TimerScheduler& operator=(const TimerScheduler&) = delete;

    Subscription Schedule(float seconds, bool ignoreTimeScale, std::function<void()> fn);

    // Fires the timers that are due by the frame clock (Time): a timer of s seconds started at
    // time t fires in the first advance at t + s or later. Each callback runs inside `invoke`,
    // which lets the frame loop isolate a throwing callback from the others.
    void Advance(const std::function<void(const std::function<void()>&)>& invoke);

    std::size_t PendingCount() const;

    static TimerScheduler* Current() { return s_current; }
    static void SetCurrent(TimerScheduler* scheduler) { s_current = scheduler; }

private:
    struct Entry {
        uint64_t id;
        double due;
        bool ignoreTimeScale;
        bool active;
        std::function<void()> fn;
    };
    struct Core {
        std::vector<Entry> entries;
        uint64_t lastId = 0;
        bool advancing = false;
        void Compact();
    };
    std::shared_ptr<Core> _core;
    static inline TimerScheduler* s_current = nullptr;
};

}  // namespace platform
