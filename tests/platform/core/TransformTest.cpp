/*
 * Checks transforms: the meaning of Euler angles, the conversion between local and world poses
 * through parents, cached world poses, turning, and the rules of the hierarchy. The expected
 * values are worked out by hand from quarter turns and simple scales, so they can be followed on
 * paper. A child's world position is its local position scaled, then rotated, then moved by its
 * parent, level by level. Objects are created through GameObject and need a living Engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
namespace Quat = platform::Quat;

// Compares component by component, because rotations leave small rounding errors. Angles are given
// a wider tolerance by their callers.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, EulerAnglesFollowTheLeftHandedYUpConvention) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}},  // yaw right turns +Z towards +X
        {{0, 180, 0}, {0, 0, -1}},                           // facing world -Z
        {{90, 0, 0}, {0, -1, 0}},                            // pitch down
        {{0, 0, 90}, {0, 0, 1}},                             // roll keeps forward
    };
    for (const Case& c : cases) {
        ExpectNear(Quat::Euler(c.euler) * Vector3(0, 0, 1), c.forward);
    }
    // Roll turns +X towards +Y; applied first, then pitch, then yaw.
    ExpectNear(Quat::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    const Quaternion combined = Quat::Euler(30, 45, 60);
    // The rightmost factor acts first on a vector: roll about Z, then pitch about X, then yaw
    // about Y. Another order gives a different rotation.
    const Quaternion composed =
        Quat::Euler(0, 45, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 60);
    EXPECT_NEAR(Quat::Angle(combined, composed), 0.0f, 1e-3f);
    ExpectNear(Quat::ToEuler(combined), {30, 45, 60}, 1e-3f);
    // Angles come back in the range from 0 upwards, so -90 is read as 270.
    ExpectNear(Quat::ToEuler(Quat::Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
}

TEST(Transform, WorldAndLocalPoseThroughParents) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});

    // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved by 10
    // to (12, 0, 0).
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});

    child->transform().SetPosition({10, 4, 0});
    // Setting a world position is the inverse: the offset from the parent is (0, 4, 0), the yaw
    // leaves it as it is, and the scale of 2 halves it.
    ExpectNear(child->transform().LocalPosition(), {0, 2, 0});
    child->transform().SetRotation(Quat::Euler(0, 180, 0));
    // World yaw 180 less the parent's 90 leaves 90.
    ExpectNear(child->transform().LocalEulerAngles(), {0, 90, 0}, 1e-3f);

    // With true the world pose is kept, so the parent's scale of 2 moves into the local scale.
    // With false, below, the local numbers stay and the world pose changes instead.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().Position(), {10, 4, 0});
    ExpectNear(child->transform().LocalScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().LocalPosition(), {10, 4, 0});
}

// World poses are cached: each kind of change of an ancestor must reach a grandchild whose pose
// was already read, and a change to one branch must leave its sibling's pose alone.
TEST(Transform, CachedWorldPosesFollowEveryChangeAboveThem) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    GameObject* sibling = GameObject::Create("Sibling", &root->transform());
    leaf->transform().SetLocalPosition({0, 0, 1});
    sibling->transform().SetLocalPosition({1, 0, 0});
    platform::Transform& t = leaf->transform();
    // This read fills the cache. Without it the following checks would not show that an old value
    // is dropped.
    ExpectNear(t.Position(), {0, 0, 1});

    root->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(t.Position(), {0, 5, 1});
    middle->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    // The middle's yaw turns the leaf's offset from +Z to +X; the root's height of 5 is still
    // added.
    ExpectNear(t.Position(), {1, 5, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    root->transform().SetLocalScale({2, 2, 2});
    ExpectNear(t.Position(), {2, 5, 0});
    ExpectNear(t.LossyScale(), {2, 2, 2});
    // Sets a world position below a root at height 5 with scale 2, so the middle's local height
    // becomes (0 - 5) / 2 = -2.5. That number shows up again once the middle is detached.
    middle->transform().SetPosition({0, 0, 0});
    ExpectNear(t.Position(), {2, 0, 0});
    ExpectNear(sibling->transform().Position(), {2, 5, 0});  // its branch is untouched

    middle->transform().SetParent(nullptr, false);  // local pose kept, old parent's pose gone
    // Without the root the scale is 1 again: the offset (1, 0, 0) is added to the middle's local
    // (0, -2.5, 0).
    ExpectNear(t.Position(), {1, -2.5f, 0});
    leaf->transform().SetParent(&sibling->transform(), false);
    // The sibling stands at (2, 5, 0), has no rotation and inherits the scale of 2, so local (0,
    // 0, 1) adds (0, 0, 2).
    ExpectNear(t.Position(), {2, 5, 2});
    // GLM matrices are stored by column, and the fourth column holds the translation. The matrix
    // has to agree with the position read above.
    ExpectNear(glm::vec3(t.LocalToWorldMatrix()[3]), {2, 5, 2});
    sibling->transform().Translate({0, 1, 0}, platform::Space::World);
    ExpectNear(t.Position(), {2, 6, 2});
}

TEST(Transform, LookAtTurnsForwardTowardsTheTargetAndRotateUsesOwnAxes) {
    Engine engine;
    platform::Transform& t = GameObject::Create("Looker")->transform();
    t.SetPosition({1, 0, 1});
    // The target lies straight along -Z, which is a yaw of 180 with no pitch.
    t.LookAt(Vector3{1, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), {0, 1, 0});
    ExpectNear(t.EulerAngles(), {0, 180, 0}, 1e-3f);
    // There is no direction to turn to here, so the last rotation must be kept.
    t.LookAt(Vector3{1, 0, 1});  // its own position: no change
    ExpectNear(t.Forward(), {0, 0, -1});

    t.SetRotation(Quat::Euler(0, 90, 0));
    t.Rotate({90, 0, 0});  // pitch about its own right axis, which now points down world -Z
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetRotation(Quat::Identity);
    t.Rotate({0, 90, 0}, platform::Space::World);
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST(Transform, RefusesACycleAndFindsChildrenByPath) {
    Engine engine;
    platform::LogCapture log;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->transform());
    GameObject* c = GameObject::Create("C", &b->transform());
    // C is below B and B below A, so this would make A its own ancestor. The call has to leave A a
    // root and log one error; a cycle would leave walks up the parents without an end.
    a->transform().SetParent(&c->transform());
    EXPECT_EQ(a->transform().Parent(), nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
    // The path starts at the children of the transform asked, so A itself is not part of it. A
    // step that has no match gives null.
    EXPECT_EQ(a->transform().Find("B/C"), &c->transform());
    EXPECT_EQ(a->transform().Find("B/X"), nullptr);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0u);
}

}  // namespace
