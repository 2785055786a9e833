/*
 * Tests the parts that move the camera: a shaker driven by a trauma value, the manager that feeds
 * it, a scaler that sets the camera's distance from the screen shape, and a component that turns
 * towards a point. Trauma is raised by calls and falls with each frame, and the offset follows
 * from it and from noise. The scaler places the camera when it is created, again at its start, and
 * afterwards only if set to keep updating.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/stage/CameraManager.h"
#include "game/stage/CameraPosZScaler.h"
#include "game/stage/LookAt.h"
#include "game/stage/ShakeableTransform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

using game::CameraPosZScaler;
using game::ShakeableTransform;
using platform::Engine;
using platform::GameObject;
using platform::Vector3;
namespace Quat = platform::Quat;

// The limit is applied at each call and the excess is not kept: after three times 0.5 the value is
// 1, so -3 leads straight to 0. No frame runs, so nothing decays in between.
TEST(ShakeableTransform, TraumaStaysWithinZeroAndOne) {
    Engine engine;
    auto* shaker = GameObject::Create("Shaker")->AddComponent<ShakeableTransform>();
    shaker->InduceStress(0.5f);
    shaker->InduceStress(0.5f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 1.0f);
    shaker->InduceStress(0.5f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 1.0f);
    shaker->InduceStress(-3.0f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 0.0f);
}

TEST(ShakeableTransform, TheCameraManagerFeedsItsShaker) {
    Engine engine;
    auto* shaker = GameObject::Create("Shaker")->AddComponent<ShakeableTransform>();
    auto* manager = GameObject::Create("CameraManager")->AddComponent<game::CameraManager>();
    // The manager passes stress on even without a camera.
    manager->Configure({.camera = nullptr, .shaker = shaker, .positionOffset = {}});
    manager->SetCameraShake(0.5f);
    manager->SetCameraShake(0.5f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 1.0f);
    manager->SetCameraShake(-2.0f);
    EXPECT_FLOAT_EQ(shaker->Trauma(), 0.0f);
    // Empty settings take the shaker away again; the call that follows only has to return.
    manager->Configure({});
    manager->SetCameraShake(0.5f);  // without a shaker nothing happens
}

// With no trauma the shaker still writes its local transform, so the position and rotation set
// here are lost after one frame. An object that needs a resting offset has to get it from a
// parent.
TEST(ShakeableTransform, CalmShakerHoldsItsTransformAtRest) {
    Engine engine;
    GameObject* object = GameObject::Create("Shaker");
    object->transform().SetLocalPosition({3.0f, 2.0f, 1.0f});
    object->transform().SetLocalRotation(Quat::Euler(10.0f, 20.0f, 30.0f));
    object->AddComponent<ShakeableTransform>();
    engine.RunFrames(1);
    EXPECT_EQ(object->transform().LocalPosition(), Vector3(0.0f));
    EXPECT_LT(Quat::Angle(object->transform().LocalRotation(), Quat::Identity), 1e-4f);
}

// Two shakers that draw the same noise (same seed: the same random state when they wake), one
// at full trauma, one at half with exponent 2: the second moves a quarter as far, and the
// trauma of both falls by recoverySpeed × delta each frame.
TEST(ShakeableTransform, StrengthIsTraumaToTheExponentAndTraumaRecovers) {
    Engine engine;
    // The seed is set before the component is added, because the shaker draws its random numbers
    // when it wakes. Seeding once for both would give them different noise.
    const auto make = [](float exponent, float trauma) {
        platform::Random::InitState(7);
        auto* shaker = GameObject::Create("Shaker")->AddComponent<ShakeableTransform>();
        shaker->Configure({.traumaExponent = exponent, .recoverySpeed = 0.6f});
        shaker->InduceStress(trauma);
        return shaker;
    };
    ShakeableTransform* full = make(1.0f, 1.0f);
    ShakeableTransform* quarter = make(2.0f, 0.5f);
    engine.RunFrames(5);  // a few frames in, so the noise is away from its lattice zeros

    const Vector3 fullOffset = full->transform().LocalPosition();
    const Vector3 quarterOffset = quarter->transform().LocalPosition();
    // The length is a divisor below, so the test stops here if the offset is practically zero.
    ASSERT_GT(glm::length(fullOffset), 1e-3f);
    // Both read the trauma they had at the start of the frame, before it decayed.
    const float fullTrauma = full->Trauma() + 0.6f / 60.0f;
    // One frame of recovery, 0.6 / 60 = 0.01, is added back. After five frames the traumas are
    // 0.95 and 0.45, so the last offsets used 0.96 and 0.46, and the expected ratio is 0.46² /
    // 0.96, about 0.22.
    const float quarterTrauma = quarter->Trauma() + 0.6f / 60.0f;
    EXPECT_NEAR(glm::length(quarterOffset) / glm::length(fullOffset),
                quarterTrauma * quarterTrauma / fullTrauma, 1e-3f);
    EXPECT_NEAR(full->Trauma(), 1.0f - 5.0f * 0.6f / 60.0f, 1e-5f);
    EXPECT_LE(std::abs(fullOffset.x), 1.0f);
    EXPECT_LE(std::abs(fullOffset.y), 1.0f);
}

class CameraPosZScalerTest : public ::testing::Test {
protected:
    void SetScreen(int width, int height) {
        engine.GetModule<platform::RenderSystem>().SetScreenSize(width, height);
    }
    // Each call replaces the camera member, so CameraPosition reads the camera made last.
    CameraPosZScaler* MakeScaler(CameraPosZScaler::Settings settings = {}) {
        GameObject* object = GameObject::Create("Camera");
        camera = object->AddComponent<platform::Camera>();
        auto* scaler = object->AddComponent<CameraPosZScaler>();
        scaler->Configure(std::move(settings));
        return scaler;
    }
    Vector3 CameraPosition() const { return camera->transform().LocalPosition(); }

    Engine engine;
    platform::Camera* camera = nullptr;
};

TEST_F(CameraPosZScalerTest, PullsBackOnTallScreensAndKeepsTheBaseOnWideOnes) {
    struct Case {
        int width, height;
        float length;
    };
    // The distance grows with height / width relative to 16:9. For 1080 x 2340 that is 2.1667 /
    // 1.7778 = 1.21875, and 4 x 1.21875 = 4.875. The 3:4 screen would come out shorter, so it
    // keeps the base of 4. The vector of length 2 gives only the direction: the distance is not
    // doubled.
    for (const Case& c :
         {Case{1080, 2340, 4.875f}, Case{1536, 2048, 4.0f}, Case{1080, 1920, 4.0f}}) {
        SetScreen(c.width, c.height);
        MakeScaler({.cameraOffset = {0.0f, 1.0f, 0.0f}, .cameraVec = {0.0f, 0.0f, -2.0f}});
        engine.RunFrames(1);
        EXPECT_NEAR(CameraPosition().z, -c.length, 1e-4f) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(CameraPosition().y, 1.0f) << "offset added after scaling";
    }
}

TEST_F(CameraPosZScalerTest, ReevaluatesOnlyWhenTheShapeChangesUnlessValuesAreEdited) {
    SetScreen(1080, 2340);
    CameraPosZScaler* scaler = MakeScaler({.isAlwaysUpdate = true});
    engine.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, -4.875f, 1e-4f);

    // Moving the camera by hand shows whether the scaler writes: if it placed the camera again,
    // the zero would be gone.
    camera->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine.RunFrames(1);
    EXPECT_EQ(CameraPosition(), Vector3(0.0f)) << "same shape: nothing placed";

    SetScreen(1536, 2048);
    engine.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, -4.0f, 1e-4f) << "always-update follows the new shape";

    // A designer's edit places the camera again even though the shape is the same.
    scaler->Configure({.isAlwaysUpdate = true, .baseLength = 6.0f});
    // The screen is still 1536 x 2048, where no scaling applies, so the distance is the new base
    // length itself.
    engine.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, -6.0f, 1e-4f);
}

// Placed when created, before any frame has run: the first frame already sees the camera where
// it belongs. The screen's shape changing before the first frame is caught when it starts.
TEST_F(CameraPosZScalerTest, PlacesTheCameraWhenCreatedAndWithoutAlwaysUpdateOnlyOnceMoreAtStart) {
    SetScreen(1080, 2340);
    MakeScaler();
    EXPECT_NEAR(CameraPosition().z, -4.875f, 1e-4f) << "no frame has run yet";
    SetScreen(1080, 1920);
    engine.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, -4.0f, 1e-4f) << "at its start";
    SetScreen(1080, 2340);
    engine.RunFrames(1);
    EXPECT_NEAR(CameraPosition().z, -4.0f, 1e-4f) << "never again";
}

TEST(LookAt, TurnsTowardsItsPointEveryFrame) {
    Engine engine;
    GameObject* object = GameObject::Create("Looker");
    object->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // The point is a fixed world position. Seen from the origin it lies towards -X; after the move
    // to (-5, 0, 5) the same point lies towards -Z, so the rotation has to be worked out again in
    // the second frame.
    object->AddComponent<game::LookAt>()->Configure({.position = {-5.0f, 0.0f, 0.0f}});
    engine.RunFrames(1);
    EXPECT_NEAR(object->transform().Forward().x, -1.0f, 1e-5f);
    object->transform().SetPosition({-5.0f, 0.0f, 5.0f});
    engine.RunFrames(1);
    EXPECT_NEAR(object->transform().Forward().z, -1.0f, 1e-5f);
}

}  // namespace
