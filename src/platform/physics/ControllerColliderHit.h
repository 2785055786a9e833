#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class CharacterController;
class Collider;

// A solid collider that a character controller ran into during one SimpleMove. The pointers
// are valid during the callback (keep Refs to hold on to them).
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;  // what was hit
    Vector3 point{0.0f};           // on the hit collider's surface
    Vector3 normal{0.0f};          // unit, the hit surface's normal (away from it)
    Vector3 moveDirection{0.0f};   // unit direction of the whole move
    float moveLength = 0.0f;       // distance the controller had moved when it hit
};

}  // namespace platform
