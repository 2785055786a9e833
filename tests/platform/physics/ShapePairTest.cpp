// Overlap and separation of shape pairs at the edges: touching, just apart, just in, one inside
// the other, and shapes of (almost) no size.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/physics/detail/ShapePair.h"

namespace {

using platform::Quaternion;
using platform::Vector3;
using platform::detail::Overlap;
using platform::detail::Separate;
using platform::detail::Separation;
using platform::detail::ShapeDesc;

constexpr float kTiny = ShapeDesc::MinimumSize;
constexpr float kEps = 1e-3f;

ShapeDesc Sphere(const Vector3& center, float radius) {
    ShapeDesc shape;
    shape.kind = ShapeDesc::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

// Upright unless turned; `height` counts the caps.
ShapeDesc Capsule(const Vector3& center, float radius, float height,
                  const Quaternion& rotation = platform::Quat::Identity) {
    ShapeDesc shape;
    shape.kind = ShapeDesc::Kind::Capsule;
    shape.center = center;
    shape.rotation = rotation;
    shape.radius = radius;
    shape.halfSegment = height * 0.5f - radius;
    shape.axis = 1;
    return shape;
}

ShapeDesc Box(const Vector3& center, const Vector3& size,
              const Quaternion& rotation = platform::Quat::Identity) {
    ShapeDesc shape;
    shape.kind = ShapeDesc::Kind::Box;
    shape.center = center;
    shape.rotation = rotation;
    shape.halfExtents = size * 0.5f;
    return shape;
}

struct OverlapCase {
    const char* name;
    ShapeDesc a;
    ShapeDesc b;
    bool overlap;
};

const Quaternion kTurned = platform::Quat::Euler(0, 45, 0);
const Quaternion kLying = platform::Quat::Euler(0, 0, 90);
const float kDiagonal = std::sqrt(0.5f);  // half the diagonal of a unit square

const OverlapCase kCases[] = {
    {"SpheresTouching", Sphere({0, 0, 0}, 0.5f), Sphere({1, 0, 0}, 0.5f), false},
    {"SpheresJustApart", Sphere({0, 0, 0}, 0.5f), Sphere({1 + kEps, 0, 0}, 0.5f), false},
    {"SpheresJustIn", Sphere({0, 0, 0}, 0.5f), Sphere({1 - kEps, 0, 0}, 0.5f), true},
    {"TinySphereAtTheCentre", Sphere({0, 0, 0}, 0.5f), Sphere({0, 0, 0}, kTiny), true},
    {"TinySpheresApart", Sphere({0, 0, 0}, kTiny), Sphere({3 * kTiny, 0, 0}, kTiny), false},
    // Coaxial capsules, one inside the other (the worst case of iterative solvers).
    {"CapsuleInsideCapsule", Capsule({0, 1, 0}, 0.6f, 2.2f), Capsule({0, 1, 0}, 0.5f, 2), true},
    {"CapsulesSideBySideTouching", Capsule({0, 0, 0}, 0.5f, 2), Capsule({1, 0.3f, 0}, 0.5f, 2),
     false},
    {"CapsulesSideBySideJustIn", Capsule({0, 0, 0}, 0.5f, 2), Capsule({1 - kEps, 0.3f, 0}, 0.5f, 2),
     true},
    {"CapsulesEndToEndJustApart", Capsule({0, 0, 0}, 0.5f, 2), Capsule({0, 2 + kEps, 0}, 0.5f, 2),
     false},
    {"CapsuleCrossingALyingOne", Capsule({0, 0, 0}, 0.5f, 2), Capsule({0, 0, 0}, 0.1f, 4, kLying),
     true},
    {"SphereOnCapsuleCap", Capsule({0, 0, 0}, 0.5f, 2), Sphere({0, 1.5f - kEps, 0}, 0.5f), true},
    {"CapsuleStandingOnBox", Box({0, -0.5f, 0}, {4, 1, 4}), Capsule({0, 1, 0}, 0.5f, 2), false},
    {"CapsuleJustIntoBox", Box({0, -0.5f, 0}, {4, 1, 4}), Capsule({0, 1 - kEps, 0}, 0.5f, 2), true},
    {"CapsuleThroughBox", Box({0, 0, 0}, {4, 0.1f, 4}), Capsule({0, 0, 0}, 0.1f, 2), true},
    {"CapsuleInsideBox", Box({0, 0, 0}, {4, 4, 4}), Capsule({0, 0, 0}, 0.5f, 2), true},
    {"BoxInsideCapsule", Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}), Capsule({0, 0, 0}, 0.5f, 2), true},
    // Beside a box's vertical edge: clear of the corner although inside both face planes' reach.
    {"CapsuleBesideTurnedBoxEdgeApart", Box({0, 0, 0}, {1, 1, 1}, kTurned),
     Capsule({kDiagonal + 0.3f + kEps, 0, 0}, 0.3f, 2), false},
    {"CapsuleBesideTurnedBoxEdgeIn", Box({0, 0, 0}, {1, 1, 1}, kTurned),
     Capsule({kDiagonal + 0.3f - kEps, 0, 0}, 0.3f, 2), true},
    {"SphereNearBoxCornerApart", Box({0, 0, 0}, {1, 1, 1}),
     Sphere({0.5f + 0.3f, 0.5f + 0.3f, 0.5f + 0.3f}, 0.5f), false},
    {"SphereAtBoxCornerIn", Box({0, 0, 0}, {1, 1, 1}), Sphere({0.75f, 0.75f, 0.75f}, 0.5f), true},
    {"TinyBoxInsideSphere", Sphere({0, 0, 0}, 0.5f), Box({0.1f, 0, 0}, {kTiny, kTiny, kTiny}),
     true},
    {"BoxesFaceToFace", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0.2f, 0}, {1, 1, 1}), false},
    {"BoxesJustIn", Box({0, 0, 0}, {1, 1, 1}), Box({1 - kEps, 0.2f, 0}, {1, 1, 1}), true},
    {"BoxInsideBox", Box({0, 0, 0}, {4, 4, 4}), Box({0.5f, 0, 0}, {1, 1, 1}, kTurned), true},
    // A turned box whose corner points at the other: apart by the edge axes, not the faces.
    {"TurnedBoxCornerJustApart", Box({0, 0, 0}, {1, 1, 1}, kTurned),
     Box({kDiagonal + 0.5f + kEps, 0, 0}, {1, 1, 1}), false},
    {"TurnedBoxCornerJustIn", Box({0, 0, 0}, {1, 1, 1}, kTurned),
     Box({kDiagonal + 0.5f - kEps, 0, 0}, {1, 1, 1}), true},
};

class ShapePairOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapePairOverlap, AnswersTheSameEitherWayRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
}

INSTANTIATE_TEST_SUITE_P(Physics, ShapePairOverlap, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(ShapePairSeparation, GivesGapNormalAndPointFromEitherSide) {
    const ShapeDesc ground = Box({0, -0.5f, 0}, {4, 1, 4});
    const ShapeDesc walker = Capsule({1, 1.01f, 0}, 0.5f, 2);
    Separation s;
    ASSERT_TRUE(Separate(walker, ground, s));
    EXPECT_NEAR(s.distance, 0.01f, 1e-5f);
    ExpectNear(s.normal, {0, 1, 0}, "from the ground up");
    ExpectNear(s.pointOnB, {1, 0, 0}, "on the ground's top");

    ASSERT_TRUE(Separate(ground, walker, s));
    EXPECT_NEAR(s.distance, 0.01f, 1e-5f);
    ExpectNear(s.normal, {0, -1, 0}, "from the walker down");
    ExpectNear(s.pointOnB, {1, 0.01f, 0}, "the walker's lowest point");

    // Against a capsule beside it, at a slant: along the line between the two axes.
    const ShapeDesc other = Capsule({0, 1.3f, 1.2f}, 0.5f, 2);
    const ShapeDesc here = Capsule({0, 1, 0}, 0.5f, 2);
    ASSERT_TRUE(Separate(here, other, s));
    EXPECT_NEAR(s.distance, 0.2f, 1e-5f);
    ExpectNear(s.normal, {0, 0, -1}, "across");
}

TEST(ShapePairSeparation, OverlapsGiveTheShallowestWayOut) {
    Separation s;
    // Sunk 0.1 into a thin slab: out through its top, not through its far side.
    ASSERT_TRUE(Separate(Capsule({0, 0.9f, 0}, 0.5f, 2), Box({0, -0.5f, 0}, {4, 1, 4}), s));
    EXPECT_NEAR(s.distance, -0.1f, 1e-5f);
    ExpectNear(s.normal, {0, 1, 0}, "up");

    // The core crosses a wall: pushed out through the nearer face, by the depth plus radius.
    ASSERT_TRUE(Separate(Capsule({0.4f, 1, 0}, 0.5f, 2), Box({0, 1, 0}, {1, 4, 4}), s));
    EXPECT_NEAR(s.distance, -(0.1f + 0.5f), 1e-5f);
    ExpectNear(s.normal, {1, 0, 0}, "out of the nearer face");

    // Coaxial capsules: no line between the cores, yet a unit normal across them.
    ASSERT_TRUE(Separate(Capsule({0, 1, 0}, 0.5f, 2), Capsule({0, 1, 0}, 0.6f, 2.2f), s));
    EXPECT_NEAR(s.distance, -1.1f, 1e-5f);
    EXPECT_NEAR(glm::length(s.normal), 1.0f, 1e-5f);
    EXPECT_NEAR(s.normal.y, 0.0f, 1e-5f) << "sideways, the short way out";
}

}  // namespace
