/*
 * Queues named calls with a due time and runs the due ones from Step. Cancelling only clears an
 * entry's flag. Entries are erased solely at the end of Step, so indices stay valid while
 * callbacks schedule or cancel.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace platform {

InvokeScheduler::~InvokeScheduler() {
    if (s_current == this) {
        s_current = nullptr;
    }
}

void InvokeScheduler::Schedule(Component& owner, std::string_view name, float delaySeconds) {
    _entries.push_back(
        Entry{owner.Id(), &owner, std::string(name), Time::TimeSinceStart() + delaySeconds, true});
}

void InvokeScheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto& entry : _entries) {
        if (entry.owner == owner.Id() && (name.empty() || entry.name == name)) {
            entry.active = false;
        }
    }
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.active && e.owner == owner.Id() && (name.empty() || e.name == name);
    });
}

void InvokeScheduler::Step() {
    // A callback that calls Step again returns here; a nested erase would shift the entries under
    // the outer loop.
    if (_stepping) {
        return;
    }
    _stepping = true;
    // The small margin lets a call due at 2.0 run when the clock reads 1.9999995.
    const double now = Time::TimeSinceStart() + 1e-6;
    // Entries appended by callbacks lie beyond this count, so even a zero-delay call scheduled now
    // waits for the next Step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!_entries[i].active || now < _entries[i].due) {
            continue;
        }
        // Cleared before the call, so the operation can schedule itself again and IsPending then
        // sees only the new entry.
        _entries[i].active = false;
        if (!Object::IsLive(_entries[i].owner)) {
            continue;
        }
        // Copy what the call needs: it may schedule more invokes and move the entries.
        Component* component = _entries[i].component;
        const std::string name = _entries[i].name;
        RunGuarded([&] { component->RunInvokable(name); });
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.active; });
    _stepping = false;
}

}  // namespace platform
