/*
 * Checks how a camera maps between world and screen, and which camera is chosen as the main one.
 * Each test builds its own engine first, since cameras live on game objects and the projection
 * uses the render system's screen size. The projection tests compare points with hand-computed
 * pixels, send pixels out as rays and back again, and repeat the checks for an orthographic view
 * and a partial viewport. The last test enables, disables, tags and destroys cameras and asks for
 * the main one after each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Camera;
using platform::Engine;
using platform::GameObject;
using platform::Vector3;

// The rotation is left at its default, so the camera looks along world +Z until a test turns it.
Camera* MakeCamera(const char* name, const Vector3& position = {0.0f, 0.0f, 0.0f}) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    return object->AddComponent<Camera>();
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraProjection, WorldToScreenPutsTheOriginBottomLeftWithYUp) {
    Engine engine;
    Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, -10.0f});  // headless screen 540 x 960

    // The point lies on the view axis, so it lands in the middle of 540 x 960; z is the depth in
    // front of the camera, 0 - (-10) = 10.
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}), {270.0f, 480.0f, 10.0f}, 1e-3f);
    const Vector3 upRight = camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    EXPECT_GT(upRight.x, 270.0f);
    EXPECT_GT(upRight.y, 480.0f);
    // The top edge of a 60 degree view at distance 10 is tan(30°) × 10 above the axis.
    const float top = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, top, 0.0f}).y, 960.0f, 1e-2f);
    // Depth is signed, not clamped: z = -15 is 5 units behind the camera at -10.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 0.0f, -15.0f}).z, -5.0f, 1e-4f) << "behind";
}

TEST(CameraProjection, ScreenRaysGoBackToThePixelTheyCameFrom) {
    Engine engine;
    Camera* camera = MakeCamera("Camera", {3.0f, 4.0f, -8.0f});
    camera->transform().SetRotation(platform::Quat::Euler(20.0f, -35.0f, 10.0f));
    camera->SetFieldOfView(45.0f);

    // The centre, the bottom-left corner, the last pixel at the top right and one point off both
    // axes.
    const std::vector<Vector3> pixels = {
        {270.0f, 480.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {539.0f, 959.0f, 0.0f}, {100.0f, 800.0f, 0.0f}};
    for (const Vector3& pixel : pixels) {
        const platform::Ray ray = camera->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Two distances show that the ray stays on its pixel along its length, not just at one
        // point.
        for (float distance : {1.0f, 25.0f}) {
            const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
        }
        // The third component is depth along the forward axis, not distance along the ray, so the
        // round trip must return the same 12.
        const Vector3 world = camera->ScreenToWorldPoint({pixel.x, pixel.y, 12.0f});
        ExpectNear(camera->WorldToScreenPoint(world), {pixel.x, pixel.y, 12.0f}, 0.05f);
    }
    // Through the centre: along the camera's forward axis, from its near plane.
    const platform::Ray centre = camera->ScreenPointToRay({270.0f, 480.0f, 0.0f});
    const Vector3 forward = camera->transform().Forward();
    ExpectNear(centre.direction, forward, 1e-4f);
    ExpectNear(centre.origin, camera->transform().Position() + forward * 0.3f, 1e-3f);
}

TEST(CameraProjection, OrthographicRaysAreParallelAndSpanTheOrthographicSize) {
    Engine engine;
    Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, -10.0f});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4.0f);

    const platform::Ray top = camera->ScreenPointToRay({270.0f, 960.0f, 0.0f});
    const platform::Ray bottomLeft = camera->ScreenPointToRay({0.0f, 0.0f, 0.0f});
    ExpectNear(top.direction, {0.0f, 0.0f, 1.0f}, 1e-5f);
    ExpectNear(bottomLeft.direction, {0.0f, 0.0f, 1.0f}, 1e-5f);
    // The orthographic size is half the view's height, so the top edge is 4 above the axis; z is
    // the camera's -10 plus the 0.3 near distance.
    ExpectNear(top.origin, {0.0f, 4.0f, -9.7f}, 1e-3f);
    // The width follows the aspect, 540 / 960.
    ExpectNear(bottomLeft.origin, {-4.0f * 540.0f / 960.0f, -4.0f, -9.7f}, 1e-3f);
    // Distance does not shrink anything.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 4.0f, 100.0f}).y, 960.0f, 1e-2f);
}

TEST(CameraProjection, ViewportAndScreenSizeShapeThePixelRect) {
    Engine engine;
    // Replaces the headless default of 540 x 960 for this engine.
    platform::RenderSystem::Current().SetScreenSize(1000, 500);
    Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, -10.0f});
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half

    // Half of 1000 pixels starting at x = 500 gives a 500 x 500 square, hence the aspect of 1 and
    // a centre at (750, 250).
    const platform::Rect pixels = camera->PixelRect();
    EXPECT_EQ(pixels, (platform::Rect{500.0f, 0.0f, 500.0f, 500.0f}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    ExpectNear(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}), {750.0f, 250.0f, 10.0f}, 1e-3f);
}

TEST(CameraMain, PrefersTheTaggedCameraThenTheFirstEnabledOne) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), first);

    second->SetTaggedMain(true);
    EXPECT_EQ(Camera::Main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first) << "a camera on an inactive object does not count";
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    first->SetEnabled(true);
    // The frame runs with second still inactive; once its object is active again it is found, its
    // tag still set.
    platform::Destroy(&first->gameObject());
    engine.RunFrames(1);
    second->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), second);
}

}  // namespace
