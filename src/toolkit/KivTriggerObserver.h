#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace toolkit {

// Turns the trigger contacts of its object's colliders into streams, so that the rules about
// what a touch means can live in a manager. Each contact is passed on unchanged, synchronously
// and in subscription order; nothing is buffered, so a contact nobody listens to is lost. The
// streams never complete: a disabled observer, or one whose object is inactive or destroyed,
// simply emits nothing more. The colliders emitted are valid during the emission (keep a
// platform::Ref to hold on to one).
class KivTriggerObserver : public platform::Component, public platform::ContactReceiver {
public:
    // Another collider started to overlap a trigger on this object (or a trigger started to
    // overlap a collider on this object).
    platform::Observable<platform::Collider*>& TriggerEnterObserver() {
        return _triggerEnterSubject;
    }
    // Once per physics step for every collider still overlapping.
    platform::Observable<platform::Collider*>& TriggerStayObserver() { return _triggerStaySubject; }
    // A collider stopped overlapping.
    platform::Observable<platform::Collider*>& TriggerExitObserver() { return _triggerExitSubject; }

protected:
    void OnTriggerEnter(platform::Collider& other) override { _triggerEnterSubject.OnNext(&other); }
    void OnTriggerStay(platform::Collider& other) override { _triggerStaySubject.OnNext(&other); }
    void OnTriggerExit(platform::Collider& other) override { _triggerExitSubject.OnNext(&other); }

private:
    platform::Subject<platform::Collider*> _triggerEnterSubject;
    platform::Subject<platform::Collider*> _triggerStaySubject;
    platform::Subject<platform::Collider*> _triggerExitSubject;
};

}  // namespace toolkit
