/*
 * Checks a component that adds a position, rotation and scale rate to its object on each update.
 * Each test builds an engine and an object, configures the rates, runs a number of frames and
 * compares the transform with the sum worked out by hand. The rates count per second of scaled
 * time, or per frame when delta time is turned off.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "toolkit/KivTransformer.h"

namespace {

using platform::Engine;
using platform::GameObject;
namespace Quat = platform::Quat;
using platform::Vector3;
using toolkit::KivTransformer;

// Sixty small float additions do not land exactly on the target, so each axis gets a tolerance of
// its own.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(KivTransformer, MovesTurnsAndGrowsPerSecondOfScaledTime) {
    Engine engine;
    GameObject* object = GameObject::Create("Spinner");
    auto* transformer = object->AddComponent<KivTransformer>();
    transformer->Configure({.addPosition = {6.0f, 0.0f, 0.0f},
                            .addRotation = {0.0f, 90.0f, 0.0f},
                            .addScale = {0.5f, 0.0f, 0.0f}});
    platform::Time::SetTimeScale(0.5f);
    // Half a scaled second gives 6 * 0.5 = 3 in position, 90 * 0.5 = 45 degrees, and a scale of 1
    // + 0.5 * 0.5 = 1.25.
    engine.RunFrames(60);  // 1 s of real time, 0.5 s of scaled time
    // The scale is static state and would otherwise carry over into later tests.
    platform::Time::SetTimeScale(1.0f);

    ExpectNear(object->transform().Position(), {3.0f, 0.0f, 0.0f});
    EXPECT_LT(Quat::Angle(object->transform().Rotation(), Quat::Euler(0.0f, 45.0f, 0.0f)), 0.01f);
    ExpectNear(object->transform().LocalScale(), {1.25f, 1.0f, 1.0f});
}

TEST(KivTransformer, RatesArePerFrameWithoutDeltaTimeAndTurnAboutTheObjectsOwnAxes) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    GameObject* object = GameObject::Create("Wheel", &parent->transform());
    object->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    auto* transformer = object->AddComponent<KivTransformer>();
    transformer->Configure({.addPosition = {0.0f, 0.0f, 1.0f},  // world space, whatever the parent
                            .addRotation = {10.0f, 0.0f, 0.0f},
                            .useDeltaTime = false});
    engine.RunFrames(3);
    ExpectNear(object->transform().Position(), {0.0f, 0.0f, 3.0f});
    // Three frames of 10 degrees make 30. Multiplying on the right applies the tilt about the
    // object's own X axis after its turn; the reverse order would tilt it about the world's X
    // axis.
    const auto expected = Quat::Euler(0.0f, 90.0f, 0.0f) * Quat::Euler(30.0f, 0.0f, 0.0f);
    EXPECT_LT(Quat::Angle(object->transform().Rotation(), expected), 0.01f);
}

TEST(KivTransformer, RatesBelowTheVectorToleranceAreIgnored) {
    Engine engine;
    GameObject* object = GameObject::Create("Still");
    auto* transformer = object->AddComponent<KivTransformer>();
    // The squared length is about 3e-12, small enough to be treated as zero. Were it applied, 1000
    // frames would add up to about 0.001 per axis, which the exact comparisons below would catch.
    transformer->Configure({.addPosition = {0.000001f, 0.000001f, 0.000001f},
                            .addScale = {0.000001f, 0.000001f, 0.000001f},
                            .useDeltaTime = false});
    engine.RunFrames(1000);
    EXPECT_EQ(object->transform().Position(), Vector3(0.0f));
    EXPECT_EQ(object->transform().LocalScale(), Vector3(1.0f));

    transformer->Configure({.addPosition = {0.00002f, 0.0f, 0.0f},  // squared 4e-10: counts
                            .useDeltaTime = false});
    engine.RunFrames(1);
    EXPECT_GT(object->transform().Position().x, 0.0f);
}

}  // namespace
