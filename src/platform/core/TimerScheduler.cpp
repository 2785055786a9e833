/*
 * Stores each callback with the clock time at which it is due, and Advance runs those whose time
 * has come. Entries live in a shared Core, which the returned subscriptions reach through a weak
 * pointer. Fired and cancelled entries are only flagged until Compact can erase them without
 * disturbing a running pass.
 */
#include "platform/core/TimerScheduler.h"

#include <utility>

#include "platform/core/Time.h"

namespace platform {

TimerScheduler::TimerScheduler() : _core(std::make_shared<Core>()) {}

TimerScheduler::~TimerScheduler() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

Subscription TimerScheduler::Schedule(float seconds, bool ignoreTimeScale,
                                      std::function<void()> fn) {
    const uint64_t id = ++_core->lastId;
    const double now = ignoreTimeScale ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    _core->entries.push_back(Entry{id, now + seconds, ignoreTimeScale, true, std::move(fn)});
    // The subscription may outlive the scheduler; disposing it then finds no Core and does
    // nothing.
    std::weak_ptr<Core> weak = _core;
    return Subscription([weak, id] {
        auto core = weak.lock();
        if (!core) {
            return;
        }
        for (auto& entry : core->entries) {
            if (entry.id == id) {
                entry.active = false;
                // Frees what the callback captured at once, even if the entry itself has to wait
                // for the end of a pass.
                entry.fn = nullptr;
            }
        }
        core->Compact();
    });
}

void TimerScheduler::Advance(const std::function<void(const std::function<void()>&)>& invoke) {
    const double scaledNow = Time::TimeSinceStart();
    const double unscaledNow = Time::UnscaledTimeSinceStart();
    // This local reference keeps the entries alive should a callback destroy the scheduler.
    std::shared_ptr<Core> core = _core;
    core->advancing = true;
    const std::size_t count = core->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = core->entries[i];
        if (!entry.active) {
            continue;
        }
        // The tolerance absorbs the rounding of summed float frame deltas.
        const double now = entry.ignoreTimeScale ? unscaledNow : scaledNow;
        if (now + 1e-6 < entry.due) {
            continue;
        }
        // Take the callback out before running it: it may start timers, which can move entries.
        auto fn = std::move(entry.fn);
        // Marked inactive before the call, so PendingCount leaves it out while its callback runs.
        // The entry reference must not be used after invoke.
        entry.active = false;
        entry.fn = nullptr;
        invoke(fn);
    }
    core->advancing = false;
    core->Compact();
}

std::size_t TimerScheduler::PendingCount() const {
    std::size_t count = 0;
    for (const auto& entry : _core->entries) {
        count += entry.active ? 1 : 0;
    }
    return count;
}

void TimerScheduler::Core::Compact() {
    if (advancing) {
        return;
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.active; });
}

}  // namespace platform
