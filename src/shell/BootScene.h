#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/sdk/TrackingAuthorizationListener.h"
#include "toolkit/KivSimpleStateMachine.h"

namespace shell {

// The boot sequence, one step per frame: on iOS ask for tracking authorisation and wait for the
// answer; start the system components; load the saved level's scene.
class BootScene final : public platform::Component, public platform::TrackingAuthorizationListener {
public:
    enum class EState : int32_t {
        Awake = 0,
        ATT = 1,
        WaitATT = 2,
        Initialize = 3,
        NextScene = 4,
        End = 5
    };

    EState CurrentState() const { return _state.CurrentState(); }

    // The answers to the tracking request; each moves the sequence on the same way.
    void OnTrackingNotDetermined() override;
    void OnTrackingRestricted() override;
    void OnTrackingDenied() override;
    void OnTrackingAuthorized() override;

protected:
    void Update() override;

private:
    toolkit::KivSimpleStateMachine<EState> _state;
};

}  // namespace shell
