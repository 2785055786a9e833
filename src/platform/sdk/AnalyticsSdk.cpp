/*
 * Turns progression and design events into one JSON line each for a size-bounded queue file, and
 * keeps the newest in a deque. Both add methods end in Record, which drops the event unless
 * Initialize has run. Apart from that, one tracking request can be open at a time: the request
 * stores its listener, and the answer clears it and makes the call that matches the status.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/files/BoundedLineFile.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

const char* ToText(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached just by a value outside the enumerators, such as an int cast to the enum.
    return "Start";
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(Engine&) {}

void AnalyticsSdk::Configure(Settings settings) {
    _settings = settings;
    // Applied at once, so a lower limit trims the events already held without waiting for the next
    // one.
    DropOldEvents();
}

void AnalyticsSdk::DropOldEvents() {
    while (_events.size() > _settings.eventsKept) {
        _events.pop_front();
    }
}

AnalyticsSdk& AnalyticsSdk::Current() {
    return Engine::Current()->GetModule<AnalyticsSdk>();
}

void AnalyticsSdk::Initialize() {
    if (_initialized) {
        Log::Debug("Analytics SDK: already initialised");
        return;
    }
    _initialized = true;
    Log::Debug("Analytics SDK: initialised");
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                       std::string_view progression02) {
    Record(Event{"progression", ToText(status), std::string(progression01),
                 std::string(progression02), ""});
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) {
    Record(Event{"design", "", "", "", std::string(eventId)});
}

void AnalyticsSdk::Record(Event event) {
    if (!_initialized) {
        Log::Warning("Analytics event dropped: the analytics SDK is not initialised");
        return;
    }
    // An ordered_json keeps the keys in insertion order, so each line starts with "kind".
    nlohmann::ordered_json line;
    line["kind"] = event.kind;
    if (event.kind == "progression") {
        line["status"] = event.status;
        line["progression01"] = event.progression01;
        line["progression02"] = event.progression02;
    } else {
        line["eventId"] = event.eventId;
    }
    // The move empties the event's strings, so the JSON line has to be filled before this.
    _events.push_back(std::move(event));
    DropOldEvents();

    const auto directory = FileSystem::InternalFilesDirectory();
    // Prepared for a missing directory: the && below then skips Append, and this text is what the
    // warning shows.
    std::string error = fmt::format("there is no files directory for {0}", QueueFileName);
    const bool written =
        directory && BoundedLineFile(*directory + "/" + QueueFileName, _settings.queueFileBytes)
                         .Append(line.dump(), error);
    // One warning per run: an unwritable queue would otherwise flood the log on every event.
    if (!written && !_queueWarningGiven) {
        _queueWarningGiven = true;
        Log::Warning("Analytics events are not queued for sending: {0}", error);
    }
}

void AnalyticsSdk::RequestTrackingAuthorization(Component& listener) {
    // The listener arrives as a Component so that a Ref can follow its lifetime; the cast finds
    // the interface to call.
    auto* receiver = dynamic_cast<TrackingAuthorizationListener*>(&listener);
    if (receiver == nullptr) {
        Log::Error("A tracking authorisation request needs a listener component");
        return;
    }
    _pendingListener = receiver;
    // The raw interface pointer cannot tell whether its component still exists. The Ref can, so
    // the two are set and cleared together.
    _listenerRef = Ref<Component>(&listener);
}

bool AnalyticsSdk::AnswerTrackingAuthorization(TrackingAuthorizationStatus status) {
    if (!TrackingRequestPending()) {
        return false;
    }
    // Taken out and cleared before the call: a listener that makes a new request from its callback
    // would otherwise have it wiped out afterwards.
    TrackingAuthorizationListener* listener = _pendingListener;
    _pendingListener = nullptr;
    _listenerRef.Reset();
    RunGuarded([&] {
        switch (status) {
            case TrackingAuthorizationStatus::NotDetermined:
                listener->OnTrackingNotDetermined();
                break;
            case TrackingAuthorizationStatus::Restricted:
                listener->OnTrackingRestricted();
                break;
            case TrackingAuthorizationStatus::Denied:
                listener->OnTrackingDenied();
                break;
            case TrackingAuthorizationStatus::Authorized:
                listener->OnTrackingAuthorized();
                break;
        }
    });
    return true;
}

}  // namespace platform
