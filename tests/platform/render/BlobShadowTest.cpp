// Blob shadows culled and counted headless: what a backend would draw.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::BlobShadow;
using platform::GameObject;
using platform::RenderSystem;

// The default rotation is kept, so the camera at (0, 5, -10) looks along +Z; the positions in the
// tests are chosen against that view.
class BlobShadowCulling : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when the camera
    // object is created.
    BlobShadowCulling() {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 5.0f, -10.0f});
        eye->AddComponent<platform::Camera>();
    }

    BlobShadow* AddShadow(const platform::Vector3& position) {
        GameObject* object = GameObject::Create("Character");
        object->transform().SetPosition(position);
        return object->AddComponent<BlobShadow>();
    }

    // The frame must run first: changes made since the last call show in the count only once a new
    // frame has been drawn.
    int DrawCallsOfOneFrame() {
        engine.RunFrames(1);
        return RenderSystem::Current().DrawCallCount();
    }

    platform::Engine engine;
};

TEST_F(BlobShadowCulling, DiscsInViewAreOneCallAndTheOthersNone) {
    BlobShadow* near = AddShadow({0.0f, 0.0f, 0.0f});
    BlobShadow* beside = AddShadow({1.0f, 0.0f, 2.0f});
    // At z = -30 this disc is 20 units behind the camera.
    BlobShadow* behind = AddShadow({0.0f, 0.0f, -30.0f});
    EXPECT_EQ(DrawCallsOfOneFrame(), 1);
    EXPECT_TRUE(near->IsVisible());
    EXPECT_TRUE(beside->IsVisible());
    EXPECT_FALSE(behind->IsVisible());

    // One is hidden through its component, the other through its object; the third is still
    // enabled but out of view, so nothing remains to draw.
    near->SetEnabled(false);
    beside->gameObject().SetActive(false);
    EXPECT_EQ(DrawCallsOfOneFrame(), 0);
    EXPECT_FALSE(near->IsVisible());
}

TEST_F(BlobShadowCulling, DiscsThatCannotShowAreNotDrawn) {
    // Above its fade height, of no size, or of no darkness.
    AddShadow({0.0f, 10.0f, 0.0f});
    AddShadow({0.0f, 0.0f, 0.0f})->Configure({.radius = 0.0f});
    AddShadow({0.0f, 0.0f, 0.0f})->Configure({.opacity = 0.0f});
    EXPECT_EQ(DrawCallsOfOneFrame(), 0);
}

}  // namespace
