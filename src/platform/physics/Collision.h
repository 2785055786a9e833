#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class Collider;

// One side of a contact between a character controller and a solid collider, as the receiving
// object sees it. `collider` is the other party; it is valid during the callback (keep a
// Ref<Collider> to hold on to it).
struct Collision {
    Collider* collider = nullptr;
    Vector3 point{0.0f};      // the closest point on the other collider's surface
    Vector3 normal{0.0f};     // unit, from the other collider towards the receiving one
    float separation = 0.0f;  // gap between the two surfaces; negative while they overlap
};

}  // namespace platform
