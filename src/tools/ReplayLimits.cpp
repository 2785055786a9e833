/*
 * Keeps running totals while frames pass in order: TakeFrame admits a frame's event count, then
 * TakeEvent follows which fingers are down. TakeFrame must come first for each frame, as TakeEvent
 * names that frame's number when it refuses a finger.
 */
#include "tools/ReplayLimits.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/AppLifecycleEvent.h"
#include "tools/Replay.h"

namespace tools {

std::string ReplayLimits::TakeFrame(int64_t number, std::size_t count) {
    _frame = number;
    if (count > Replay::MaxEventsPerFrame) {
        return fmt::format("frame {0} has {1} events, more than {2}", number, count,
                           Replay::MaxEventsPerFrame);
    }
    // The sum cannot overflow: _events never exceeds MaxEvents and count has just been bounded.
    // After 999,000 events a frame of 1,000 still fits, one of 1,001 does not.
    if (_events + count > Replay::MaxEvents) {
        return fmt::format("more than {0} events", Replay::MaxEvents);
    }
    _events += count;
    return {};
}

std::string ReplayLimits::TakeEvent(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    using Phase = platform::PointerEvent::Phase;
    if (event.kind == Kind::Lifecycle &&
        event.code == static_cast<int>(platform::AppLifecycleEvent::WillEnterBackground)) {
        _fingersDown.clear();  // the input system lifts them all
        return {};
    }
    if (event.kind != Kind::Touch || event.phase == Phase::Move) {
        return {};
    }
    const auto finger = std::find(_fingersDown.begin(), _fingersDown.end(), event.fingerId);
    if (event.phase == Phase::Up) {
        // An Up for a finger that is not down changes nothing.
        if (finger != _fingersDown.end()) {
            _fingersDown.erase(finger);
        }
        return {};
    }
    if (finger != _fingersDown.end()) {
        return {};  // already down: the input system does not count it twice
    }
    // Tested after the search, so a repeated Down of one of 32 held fingers still passes.
    if (_fingersDown.size() == Replay::MaxFingersDown) {
        return fmt::format(
            "frame {0} puts a finger down while {1} are, more than a touch screen "
            "tracks",
            _frame, Replay::MaxFingersDown);
    }
    _fingersDown.push_back(event.fingerId);
    return {};
}

}  // namespace tools
