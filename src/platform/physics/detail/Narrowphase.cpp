/*
 * Measures two posed convex shapes with a fresh GJK detector on each call, so no simplex or result
 * carries over from one pair to the next.
 */
#include "platform/physics/detail/Narrowphase.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace platform::detail {

bool Separate(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
              const btTransform& poseB, Separation& out) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    // Bullet's detector takes mutable shapes but only reads them.
    btGjkPairDetector detector(const_cast<btConvexShape*>(&a), const_cast<btConvexShape*>(&b),
                               &simplex, &penetration);
    // The default maximum distance is huge, so shapes far apart still get an answer.
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    // A near-zero normal cannot be normalized; on this return out keeps its old values.
    if (!result.m_hasResult || result.m_normalOnBInWorld.fuzzyZero()) {
        return false;
    }
    // At -0.02, moving A by 0.02 along the normal leaves the surfaces just touching.
    out.distance = result.m_distance;
    out.normal = result.m_normalOnBInWorld.normalized();
    out.pointOnB = result.m_pointInWorld;
    return true;
}

}  // namespace platform::detail
