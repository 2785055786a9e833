#pragma once

#include "platform/math/Vector3.h"

namespace platform {

class Collider;

// Where a ray cast met a collider. `collider` is valid for the frame of the cast; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Vector3 point{0.0f};    // on the collider's surface
    Vector3 normal{0.0f};   // the surface normal there, unit length
    float distance = 0.0f;  // from the ray's origin along its direction
    Collider* collider = nullptr;
};

}  // namespace platform
