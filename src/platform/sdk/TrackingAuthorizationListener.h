#pragma once

namespace platform {

// Receives the answer to a tracking-authorisation request (iOS): exactly one of the four calls,
// later, on the main thread.
class TrackingAuthorizationListener {
public:
    virtual ~TrackingAuthorizationListener() = default;
    virtual void OnTrackingNotDetermined() = 0;
    virtual void OnTrackingRestricted() = 0;
    virtual void OnTrackingDenied() = 0;
    virtual void OnTrackingAuthorized() = 0;
};

enum class TrackingAuthorizationStatus : int { NotDetermined, Restricted, Denied, Authorized };

}  // namespace platform
