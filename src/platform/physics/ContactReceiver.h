#pragma once

#include <cstdint>

namespace platform {

class Collider;
struct Collision;
struct ControllerColliderHit;

namespace detail {
class ContactDispatcher;
}

// Contact callbacks for components: a component that also derives from ContactReceiver is told
// about the contacts of the colliders on its own scene object, during the physics step of the
// frame and while the component is enabled on an active object. The overrides are called by the
// physics world only; an exception escaping one is logged and the step goes on.
class ContactReceiver {
public:
    ContactReceiver();
    ContactReceiver(const ContactReceiver&);
    virtual ~ContactReceiver();
    ContactReceiver& operator=(const ContactReceiver&) = default;

    // Changes whenever a receiver is made or freed anywhere: until it does, no object has
    // gained or lost one, and what the physics world found on an object still holds.
    static uint64_t Epoch();

protected:
    // A trigger pair: at least one of the two colliders is a trigger, and their shapes overlap.
    // Enter on the first step of the overlap, Stay on every later step, Exit on the first step
    // they no longer overlap. `other` is the collider on the other object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // A collision pair: two solid colliders touching, at least one a character controller.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // This object's character controller ran into a solid collider during SimpleMove; reported
    // in the next physics step, to the controller's object only.
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

private:
    friend class detail::ContactDispatcher;
};

}  // namespace platform
