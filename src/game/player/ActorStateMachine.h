#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Log.h"
#include "toolkit/KivEventStateMachine.h"

namespace game {

// The event-driven machine of an actor (player or zombie), made by the actor's Initialize. Until
// then the actor reads as waiting (the event value 0), its frame step does nothing and an event
// sent to it is dropped with a warning rather than dereferencing a machine that is not there.
template <class TContext, class TEvent>
class ActorStateMachine {
public:
    using Machine = toolkit::KivEventStateMachine<TContext, TEvent>;

    // A fresh machine for `context`, replacing any earlier one, for the caller to fill.
    Machine& Create(TContext* context) {
        _machine = std::make_unique<Machine>(context);
        return *_machine;
    }

    void Update() {
        if (_machine != nullptr) {
            _machine->Update();
        }
    }

    // Sends the event; whether it was accepted is of no interest to the actors.
    void Send(TEvent eventId, const char* ownerName) {
        if (_machine == nullptr) {
            platform::Log::Warning("[{0}]event {1} before Initialize is ignored", ownerName,
                                   static_cast<int32_t>(eventId));
            return;
        }
        _machine->SendEvent(eventId);
    }

    TEvent LastAcceptedEventID() const {
        return _machine != nullptr ? _machine->LastAcceptedEventID() : TEvent{};
    }

private:
    std::unique_ptr<Machine> _machine;
};

}  // namespace game
