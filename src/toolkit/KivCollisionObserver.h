#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace toolkit {

// Turns the collision contacts and character-controller hits of its object into streams, the
// solid counterpart of KivTriggerObserver: every notification is passed on unchanged,
// synchronously and in subscription order, nothing is buffered, and the streams never complete
// (a disabled, inactive or destroyed observer simply emits nothing more).
class KivCollisionObserver : public platform::Component, public platform::ContactReceiver {
public:
    platform::Observable<platform::Collision>& CollisionEnterObserver() {
        return _collisionEnterSubject;
    }
    platform::Observable<platform::Collision>& CollisionStayObserver() {
        return _collisionStaySubject;
    }
    platform::Observable<platform::Collision>& CollisionExitObserver() {
        return _collisionExitSubject;
    }
    // This object's character controller ran into a collider while moving.
    platform::Observable<platform::ControllerColliderHit>& ControllerHitObserver() {
        return _controllerHitSubject;
    }

protected:
    void OnCollisionEnter(const platform::Collision& collision) override {
        _collisionEnterSubject.OnNext(collision);
    }
    void OnCollisionStay(const platform::Collision& collision) override {
        _collisionStaySubject.OnNext(collision);
    }
    void OnCollisionExit(const platform::Collision& collision) override {
        _collisionExitSubject.OnNext(collision);
    }
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override {
        _controllerHitSubject.OnNext(hit);
    }

private:
    platform::Subject<platform::Collision> _collisionEnterSubject;
    platform::Subject<platform::Collision> _collisionStaySubject;
    platform::Subject<platform::Collision> _collisionExitSubject;
    platform::Subject<platform::ControllerColliderHit> _controllerHitSubject;
};

}  // namespace toolkit
