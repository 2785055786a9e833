#pragma once

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/TimerScheduler.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace platform {

// A one-shot timer stream: each subscriber hears one Unit `seconds` of game time after it
// subscribed, then nothing. Tie it to an owner with Subscribe(owner, fn), keep its handle, or
// start it untied with SubscribeUntied.
class TimerObservable final : public Observable<Unit> {
public:
    TimerObservable(float seconds, bool ignoreTimeScale)
        : _seconds(seconds), _ignoreTimeScale(ignoreTimeScale) {}

    // A timer tied to nothing: it fires once even if everything around it has been destroyed by
    // then, so its callback must capture Refs and check them, never raw pointers.
    void SubscribeUntied(Observer observer) { static_cast<void>(DoSubscribe(std::move(observer))); }

private:
    Subscription DoSubscribe(Observer observer) override {
        TimerScheduler* scheduler = TimerScheduler::Current();
        if (scheduler == nullptr) {
            Log::Error("A timer was started with no running frame loop; it will never fire");
            return {};
        }
        return scheduler->Schedule(_seconds, _ignoreTimeScale,
                                   [observer = std::move(observer)] { observer(Unit{}); });
    }

    float _seconds;
    bool _ignoreTimeScale;
};

// Game-time timer (follows Time::TimeScale unless `ignoreTimeScale`).
inline TimerObservable Timer(float seconds, bool ignoreTimeScale = false) {
    return TimerObservable(seconds, ignoreTimeScale);
}

}  // namespace platform
