#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/ControllerColliderHit.h"

namespace platform::detail {

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// Delivers contact callbacks to the ContactReceiver components of one scene object: to each
// component that is enabled on an active object and not being destroyed, in the object's
// component order, each call guarded. Before every call it asks `stillValid()` whether the
// contact still takes part, since an earlier receiver may have disabled or destroyed a collider;
// once it answers false the rest of the object's receivers are skipped.
class ContactDispatcher {
public:
    template <class StillValid>
    void Trigger(GameObject& object, ContactPhase phase, Collider& other, StillValid&& stillValid) {
        Deliver(object, stillValid, [&](ContactReceiver& receiver) {
            switch (phase) {
                case ContactPhase::Enter:
                    receiver.OnTriggerEnter(other);
                    break;
                case ContactPhase::Stay:
                    receiver.OnTriggerStay(other);
                    break;
                case ContactPhase::Exit:
                    receiver.OnTriggerExit(other);
                    break;
            }
        });
    }

    template <class StillValid>
    void Collide(GameObject& object, ContactPhase phase, const Collision& collision,
                 StillValid&& stillValid) {
        Deliver(object, stillValid, [&](ContactReceiver& receiver) {
            switch (phase) {
                case ContactPhase::Enter:
                    receiver.OnCollisionEnter(collision);
                    break;
                case ContactPhase::Stay:
                    receiver.OnCollisionStay(collision);
                    break;
                case ContactPhase::Exit:
                    receiver.OnCollisionExit(collision);
                    break;
            }
        });
    }

    template <class StillValid>
    void ControllerHit(GameObject& object, const ControllerColliderHit& hit,
                       StillValid&& stillValid) {
        Deliver(object, stillValid,
                [&](ContactReceiver& receiver) { receiver.OnControllerColliderHit(hit); });
    }

private:
    template <class StillValid, class Call>
    void Deliver(GameObject& object, StillValid& stillValid, const Call& call) {
        // A snapshot: components added by a callback hear only later contacts.
        _components.clear();
        object.GetComponents(_components);
        for (Component* component : _components) {
            if (!stillValid()) {
                return;
            }
            if (!component->IsActiveAndEnabled() || component->IsDestroyRequested()) {
                continue;
            }
            if (auto* receiver = dynamic_cast<ContactReceiver*>(component)) {
                RunGuarded([&] { call(*receiver); });
            }
        }
    }

    std::vector<Component*> _components;
};

}  // namespace platform::detail
