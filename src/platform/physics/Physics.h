#pragma once

#include <cstdint>
#include <limits>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

// Queries on the running engine's physics world (see PhysicsWorld for the contract).
class Physics {
public:
    static constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};  // units per second squared
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest solid collider on a layer of `layerMask` that the ray meets within
    // `maxDistance`. Triggers are never hit. False (and `hit` untouched) when nothing is hit or
    // no engine is running.
    static bool Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity,
                        int32_t layerMask = LayerMask::Everything);
};

}  // namespace platform
