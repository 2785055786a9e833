/*
 * Imitates an asynchronous start: Init stores the callbacks and the frame number, and Step, run in
 * the engine's SDK callback phase, completes the start on a later frame.
 */
#include "platform/sdk/SocialSdk.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

SocialSdk::SocialSdk(Engine& engine) {
    engine.AddPhaseStep(PhaseStep::SdkCallbacks, [this] { Step(); });
}

SocialSdk& SocialSdk::Current() {
    return Engine::Current()->GetModule<SocialSdk>();
}

void SocialSdk::Init(std::function<void()> onInitComplete,
                     std::function<void(bool)> onVisibilityChanged) {
    _onInitComplete = std::move(onInitComplete);
    _onVisibilityChanged = std::move(onVisibilityChanged);
    // A start already under way keeps its frame number, so repeated calls cannot postpone it.
    if (!_initPending) {
        _initPending = true;
        _initRequestFrame = Time::FrameCount();
    }
}

void SocialSdk::Step() {
    // Requested on frame 10, the start is held back for the rest of frame 10 and completes on
    // frame 11.
    if (!_initPending || Time::FrameCount() <= _initRequestFrame) {
        return;
    }
    _initPending = false;
    _initialized = true;
    Log::Debug("Social SDK: initialised");
    // Moved out, with the flags already set, so the callback may call Init again and its new
    // callbacks survive.
    auto onInitComplete = std::move(_onInitComplete);
    _onInitComplete = nullptr;
    if (onInitComplete) {
        RunGuarded(onInitComplete);
    }
}

void SocialSdk::ActivateApp() {
    ++_activations;
    Log::Debug("Social SDK: app activation reported");
}

}  // namespace platform
