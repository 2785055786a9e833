#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/EngineModule.h"

namespace platform {

class Engine;

// The social network's client. Initialising completes on the next frame (as the real SDKs do,
// after a round trip); app activations are counted and logged at debug level.
class SocialSdk final : public EngineModule {
public:
    explicit SocialSdk(Engine& engine);

    // The client of the running engine (created on first use).
    static SocialSdk& Current();

    bool IsInitialized() const { return _initialized; }
    // Starts the client; `onInitComplete` runs on the next frame, once initialised. While one
    // start is under way a second call only replaces the callbacks. `onVisibilityChanged` hears
    // whether the app is shown when the SDK takes over the screen (never, on desktop).
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibilityChanged);
    void ActivateApp();
    int32_t ActivationCount() const { return _activations; }

private:
    void Step();

    bool _initialized = false;
    bool _initPending = false;
    int64_t _initRequestFrame = 0;
    std::function<void()> _onInitComplete;
    std::function<void(bool)> _onVisibilityChanged;
    int32_t _activations = 0;
};

}  // namespace platform
