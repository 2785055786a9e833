/*
 * Ties a collider's registration with the physics world to its enabled state and numbers colliders
 * as they are constructed, starting at 1.
 */
#include "platform/physics/Collider.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ColliderBody.h"

namespace platform {

namespace {

uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Collider::Collider(bool canBeTrigger) : _canBeTrigger(canBeTrigger), _serial(NextSerial()) {}

Collider::~Collider() {
    // Disabling unregisters; this only covers a collider freed without being disabled first.
    if (_world != nullptr) {
        _world->Unregister(*this);
    }
}

void Collider::OnEnable() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "Colliders need a running engine");
    _world = &engine->GetModule<PhysicsWorld>();
    _world->Register(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->Unregister(*this);
        // Clearing the pointer keeps the destructor from unregistering a second time and makes
        // AttachedWorld answer null, which is how SimpleMove knows to do nothing.
        _world = nullptr;
    }
}

}  // namespace platform
