#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/sdk/TrackingAuthorizationListener.h"

namespace platform {

class Component;
class Engine;

enum class ProgressionStatus : int { Start, Complete, Fail };

// The analytics service's client. Events are queued locally, one JSON object per line in
// "analytics.jsonl" of the internal files directory, for an uploader to drain; the newest
// records are kept in memory too, for tests and tools. Both are bounded (Settings): a game that
// runs for days must not grow its memory or its files with every level. Events sent before
// Initialize are dropped with a warning, as the service would refuse them.
//
// The queue file is written only while it is a regular file (BoundedLineFile): a named pipe or
// a device in its place never holds the game up; the events then stay in memory, with one
// warning.
//
// On iOS the client also asks the platform for tracking authorisation. No desktop platform has
// such a prompt: there the answer is given by whoever plays the platform's part
// (AnswerTrackingAuthorization), and until then the request stays open.
class AnalyticsSdk final : public EngineModule {
public:
    struct Event {
        std::string kind;           // "progression" or "design"
        std::string status;         // progression: "Start", "Complete" or "Fail"
        std::string progression01;  // progression texts
        std::string progression02;
        std::string eventId;  // design event id
    };

    struct Settings {
        // The queue file keeps at most this much (several hundred levels of events); beyond it the
        // oldest lines are dropped.
        std::size_t queueFileBytes = 256 * 1024;
        // Events() keeps the newest this many.
        std::size_t eventsKept = 256;
    };

    static constexpr const char* QueueFileName = "analytics.jsonl";

    explicit AnalyticsSdk(Engine& engine);

    void Configure(Settings settings);

    // The client of the running engine (created on first use).
    static AnalyticsSdk& Current();

    void Initialize();
    bool IsInitialized() const { return _initialized; }

    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02);
    void AddDesignEvent(std::string_view eventId);
    // The newest events, oldest first.
    const std::deque<Event>& Events() const { return _events; }

    // Asks for tracking authorisation; `listener` (a component) hears the answer once. A second
    // request while one is open replaces the listener.
    void RequestTrackingAuthorization(Component& listener);
    bool TrackingRequestPending() const { return _pendingListener != nullptr && _listenerRef; }
    // Delivers the platform's answer to the open request; false when none is open or its
    // listener is gone.
    bool AnswerTrackingAuthorization(TrackingAuthorizationStatus status);

private:
    void Record(Event event);
    void DropOldEvents();

    Settings _settings;
    bool _initialized = false;
    std::deque<Event> _events;
    bool _queueWarningGiven = false;
    TrackingAuthorizationListener* _pendingListener = nullptr;
    Ref<Component> _listenerRef;
};

}  // namespace platform
