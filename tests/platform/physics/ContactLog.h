/*
 * Turns physics contact callbacks into text lines, so a test can compare what happened in a frame
 * with an expected list. Each callback passes its name and the other collider to one formatter,
 * which appends to a trace owned by the test and shared by its loggers. Line order is therefore
 * callback order across objects.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/ControllerColliderHit.h"
#include "support/Recorder.h"

namespace testing_support {

// Writes every contact callback of its object to a trace as "Object.Callback(Other)", where
// Other is the name of the other collider's object.
class ContactLog : public platform::Component, public platform::ContactReceiver {
public:
    explicit ContactLog(Trace& trace) : _trace(trace) {}

protected:
    void OnTriggerEnter(platform::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(platform::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(platform::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const platform::Collision& c) override {
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const platform::Collision& c) override {
        Note("CollisionStay", *c.collider);
    }
    void OnCollisionExit(const platform::Collision& c) override {
        Note("CollisionExit", *c.collider);
    }
    void OnControllerColliderHit(const platform::ControllerColliderHit& hit) override {
        Note("ControllerHit", *hit.collider);
    }

private:
    // The logger's own object comes first, so a trigger touch between two logged objects can leave
    // two mirrored lines, such as Parent.TriggerEnter(Child) and Child.TriggerEnter(Parent).
    void Note(const char* callback, const platform::Collider& other) {
        _trace.push_back(gameObject().Name() + "." + callback + "(" + other.gameObject().Name() +
                         ")");
    }

    // Only a reference, so the trace must outlive the component.
    Trace& _trace;
};

// Runs one frame and hands back what it traced.
inline Trace Step(platform::Engine& engine, Trace& trace) {
    trace.clear();
    engine.RunFrames(1);
    // Returned as a copy, so a later step's clearing leaves this result intact.
    return trace;
}

}  // namespace testing_support
