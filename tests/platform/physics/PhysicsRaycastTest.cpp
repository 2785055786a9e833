/*
 * Casts rays into small scenes of boxes and checks which collider is hit, where, and how far
 * along. Colliders and their poses enter the world at a physics step, so the tests build a scene,
 * run a frame and only then cast. Leaving works at once, without a step. Physics is called
 * statically and finds the running engine by itself. Most rays fall straight down from y = 10, so
 * a distance is 10 minus the height of the top that was met.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {

using platform::BoxCollider;
using platform::Engine;
using platform::GameObject;
using platform::LayerMask;
using platform::Physics;
using platform::Ray;
using platform::RaycastHit;
using platform::Vector3;

constexpr float kTolerance = 1e-3f;

// The box is one unit wide and centred on `position`, so its top is half a unit above it. Layer 0
// is Default.
GameObject* MakeBox(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->SetLayer(layer);
    object->AddComponent<BoxCollider>();
    return object;
}

const Ray kDown{{0, 10, 0}, {0, -1, 0}};

TEST(PhysicsLayers, NamesMasksAndLayersAgree) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), LayerMask::GroundLayer);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(LayerMask::LayerToName(LayerMask::GroundLayer), "Ground");
    // Layer 31 is in range but has no name, while 32 is out of range; both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask({"Ground"}), 1 << LayerMask::GroundLayer);
    // A name that is not known adds no bit, so the other names still make up the mask.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Ground", "NoSuchLayer"}),
              1 | (1 << LayerMask::GroundLayer));
    // Layer 31 takes the sign bit of the 32-bit mask, so its value is negative. A layer of -1, the
    // answer for an unknown name, gives an empty mask.
    EXPECT_EQ(LayerMask::Of(31), static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(LayerMask::Of(-1), 0);
}

TEST(PhysicsRaycast, ReportsTheNearestSolidColliderWithPointNormalAndDistance) {
    Engine engine;
    GameObject* top = MakeBox("Top", {0, 2, 0});
    MakeBox("Bottom", {0, 0, 0});
    engine.RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider, top->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 7.5f, kTolerance);
    EXPECT_NEAR(hit.point.y, 2.5f, kTolerance);
    EXPECT_NEAR(hit.point.x, 0.0f, kTolerance);
    EXPECT_NEAR(hit.normal.y, 1.0f, kTolerance);
}

struct FilterCase {
    const char* name;
    float maxDistance;
    int32_t mask;
    // Compared as text with the name of the object hit, so an empty string matches only a ray that
    // found nothing.
    const char* expected;  // the object hit, or "" for none
};

class PhysicsRaycastFilter : public ::testing::TestWithParam<FilterCase> {};

// Above the ground (layer Ground, top at 0.5): a Default box (top at 3.5), and higher still a
// trigger, a disabled box and one created after the last step, which the ray does not hit.
TEST_P(PhysicsRaycastFilter, HitsOnlyWhatTheMaskAndDistanceAllow) {
    Engine engine;
    MakeBox("Ground", {0, 0, 0}, LayerMask::GroundLayer);
    MakeBox("Crate", {0, 3, 0});
    // Its top at 6.5 is above the crate's, so the ray would report it first if triggers counted.
    MakeBox("Trigger", {0, 6, 0})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* disabled = MakeBox("Disabled", {0, 7, 0});
    engine.RunFrames(1);
    // Switched off after the step that took it in, so the ray must leave out a collider the world
    // already knew.
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    MakeBox("Late", {0, 8, 0});  // takes part from the next step only

    const FilterCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(kDown, c.maxDistance, c.mask, hit);
    // `hit` is read only when the ray found something, as there may be no collider in it
    // otherwise.
    EXPECT_EQ(found ? hit.collider->gameObject().Name() : std::string(), c.expected);
    EXPECT_EQ(Physics::Raycast(kDown, c.maxDistance, c.mask), found);
}

// The crate's top is 10 - 3.5 = 6.5 down the ray, so 6.4 falls short and 6.6 reaches it. The
// ground's top is at 9.5, so 9.4 misses it even with nothing else in the mask.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRaycastFilter,
    ::testing::Values(FilterCase{"Everything", Physics::Infinity, LayerMask::Everything, "Crate"},
                      FilterCase{"GroundOnly", 10000, LayerMask::GetMask({"Ground"}), "Ground"},
                      FilterCase{"DefaultOnly", 10000, LayerMask::GetMask({"Default"}), "Crate"},
                      FilterCase{"NoLayer", 10000, LayerMask::Nothing, ""},
                      FilterCase{"ShortOfTheCrate", 6.4f, LayerMask::Everything, ""},
                      FilterCase{"JustReachesTheCrate", 6.6f, LayerMask::Everything, "Crate"},
                      FilterCase{"GroundTooFar", 9.4f, LayerMask::GetMask({"Ground"}), ""},
                      FilterCase{"NoDistance", 0.0f, LayerMask::Everything, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    Vector3 center;
    float expectedDistance;  // of the box's top from the ray's origin at y = 10
};

class PhysicsShapeFollowsTransform : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PhysicsShapeFollowsTransform, RayMeetsTheBoxWhereItsTransformPutsIt) {
    Engine engine;
    const PoseCase& c = GetParam();
    GameObject* parent = GameObject::Create("Parent");
    // The parent is raised by 1, but the position set on the box below is a world position, so
    // this offset must not show in the result: Plain still has its top at 0.5.
    parent->transform().SetPosition({0, 1, 0});
    GameObject* box = GameObject::Create("Box", &parent->transform());
    auto* collider = box->AddComponent<BoxCollider>();
    collider->SetSize({2, 1, 2});
    collider->SetCenter(c.center);
    engine.RunFrames(1);
    // Posed after the collider joined: the next step takes the pose up.
    box->transform().SetPosition(c.position);
    box->transform().SetEulerAngles(c.euler);
    box->transform().SetLocalScale(c.scale);
    engine.RunFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, 100, LayerMask::Everything, hit));
    EXPECT_NEAR(hit.distance, c.expectedDistance, kTolerance);
}

// The box is 2 by 1 by 2, and the centre is scaled along with the size. In Centred the top is at
// (1 + 0.5) * 2 = 3, giving 10 - 3 = 7; in Scaled it is at 0.5 * 4 = 2, giving 8.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsShapeFollowsTransform,
    ::testing::Values(PoseCase{"Plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 9.5f},
                      PoseCase{"Moved", {0, 3, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 6.5f},
                      PoseCase{"Scaled", {0, 0, 0}, {0, 0, 0}, {1, 4, 1}, {0, 0, 0}, 8.0f},
                      // Turned 90 degrees about X: the 2-unit depth stands up.
                      PoseCase{"Turned", {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 0}, 9.0f},
                      PoseCase{"Centred", {0, 0, 0}, {0, 0, 0}, {1, 2, 1}, {0, 1, 0}, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The aiming ray: from the camera through a pixel, against the ground only, passing a crate
// that stands in the way.
TEST(PhysicsRaycast, APickRayThroughAPixelFindsTheGroundPointUnderIt) {
    Engine engine;
    // One unit thick and centred at -0.5, so its top is the plane y = 0 on which the target point
    // lies.
    GameObject* ground = MakeBox("Ground", {0, -0.5f, 0}, LayerMask::GroundLayer);
    ground->GetComponent<BoxCollider>()->SetSize({40, 1, 40});
    MakeBox("Crate", {0, 1, -2});
    auto* camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera->transform().SetPosition({0, 8, -10});
    camera->transform().LookAt({0, 0, 2});
    engine.RunFrames(1);

    const Vector3 target{1.5f, 0, 0.5f};
    // A round trip: the point is projected to a pixel, and the ray back through that pixel must
    // meet the ground at the same point.
    const Vector3 pixel = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay(pixel);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 10000, LayerMask::GetMask({"Ground"}), hit));
    EXPECT_NEAR(hit.point.x, target.x, 1e-2f);
    EXPECT_NEAR(hit.point.y, target.y, 1e-3f);
    EXPECT_NEAR(hit.point.z, target.z, 1e-2f);
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ground");

    // Aimed at the crate's centre and cast twice. With every layer the crate is nearest; with only
    // the ground's layer the same ray goes through it.
    const Ray atCrate = camera->ScreenPointToRay(camera->WorldToScreenPoint({0, 1, -2}));
    ASSERT_TRUE(Physics::Raycast(atCrate, 10000, LayerMask::Everything, hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Crate");
    ASSERT_TRUE(Physics::Raycast(atCrate, 10000, LayerMask::GetMask({"Ground"}), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ground");
}

TEST(PhysicsRaycast, ADisabledColliderIsMissedAtOnceAndNoEngineMeansNoHit) {
    {
        Engine engine;
        GameObject* box = MakeBox("Box", {0, 0, 0});
        engine.RunFrames(1);
        ASSERT_TRUE(Physics::Raycast(kDown));
        // Leaving needs no step, but coming back does: after SetActive(true) the box is missed
        // until the next frame has run.
        box->SetActive(false);
        EXPECT_FALSE(Physics::Raycast(kDown));
        box->SetActive(true);
        EXPECT_FALSE(Physics::Raycast(kDown)) << "back from the next step on";
        engine.RunFrames(1);
        EXPECT_TRUE(Physics::Raycast(kDown));
        Destroy(box);
        EXPECT_FALSE(Physics::Raycast(kDown)) << "a destroy request takes it out at once";
    }
    // The block above has ended and taken its engine with it, so the query must answer false with
    // no world to ask.
    EXPECT_FALSE(Physics::Raycast(kDown));
}

}  // namespace
