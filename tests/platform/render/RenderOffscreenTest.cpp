// Frames drawn by the GL backend into an offscreen image (Mesa in software, no display).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "OffscreenFrame.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/PngImage.h"

namespace {

using platform::Camera;
using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::RenderSystem;
using platform::Vector3;
using render_testing::Image;
using render_testing::NearColor;
using render_testing::NearColorWithin;
using render_testing::Rgb;
using render_testing::ToBytes;

// Each test builds a small scene, runs the engine for a frame and compares single pixels with
// colours worked out by hand. The fixture supplies the offscreen target, a camera, a light and an
// ambient level, so tests add only what they draw. Sample positions are world points passed
// through the camera's own projection, so the checks need no hard-coded pixel coordinates. Frames
// come back either through a PNG on disk or straight from the render system, and both become the
// same Image type. The order matters: the offscreen target first, then the scene, then RunFrames,
// then reading.
constexpr int Width = 64;
constexpr int Height = 96;

Image LoadPng(const std::string& path) {
    testing_support::PngImage png = testing_support::LoadPng(path);
    return Image{png.width, png.height, std::move(png.rgba)};
}

// Within what linear filtering blends in from the neighbouring texel.
auto TexelColor(const Rgb& expected) {
    // Red and green texels differ by 255 in two channels, so a slack of 12 still fails when the
    // wrong texel is sampled.
    return NearColorWithin(expected, 12);
}

class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // The target must exist before anything is drawn. GTEST_SKIP returns from SetUp and
        // GoogleTest then leaves out the test body, so no test runs with camera still null.
        if (!render.UseOffscreen(Width, Height, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        render.SetAmbientLight(Ambient);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -5.0f});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetBackgroundColor(Background);
        // Shines along +Z, straight onto the faces that look at the camera.
        GameObject::Create("Sun")->AddComponent<platform::Light>();
    }

    // The material is taken by value and moved on, so a caller that passes its own shared_ptr
    // keeps its reference and can give the same material to several cubes.
    MeshRenderer* AddCube(const Vector3& position, std::shared_ptr<Material> material) {
        GameObject* cube = GameObject::Create("Cube");
        cube->transform().SetPosition(position);
        return cube->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                                std::move(material));
    }

    // The qualified name is needed: inside the class this member hides the free function of the
    // same name.
    Image ReadFrame() { return render_testing::ReadFrame(render); }

    static constexpr Color Background{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr Color Ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // Must stay declared before render, whose initializer fetches the module from it; members are
    // initialized in declaration order.
    Engine engine;
    RenderSystem& render = engine.GetModule<RenderSystem>();
    Camera* camera = nullptr;
};

TEST_F(RenderOffscreen, ScreenshotShowsTheLitCubeWhereTheCameraPutsItAndTheBackgroundElsewhere) {
    const Color albedo{0.8f, 0.4f, 0.2f, 1.0f};
    AddCube({1.0f, 0.8f, 0.0f}, std::make_shared<Material>("Clay", albedo));
    engine.RunFrames(1);
    const std::string path = ::testing::TempDir() + "render_offscreen_cube.png";
    ASSERT_TRUE(render.WriteScreenshot(path));

    const Image png = LoadPng(path);
    // The pixels are already in memory, and deleting here, ahead of the size assertions, leaves no
    // file behind when one of them ends the test.
    std::remove(path.c_str());
    ASSERT_EQ(png.width, Width);
    ASSERT_EQ(png.height, Height);
    // Face lit head-on: albedo × (ambient + light).
    const Rgb lit = ToBytes({albedo.r * 1.2f, albedo.g * 1.2f, albedo.b * 1.2f, 1.0f});
    const Rgb background = ToBytes(Background);
    const float face = -0.5f;  // the cube's face towards the camera
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({1.0f, 0.8f, face})), NearColor(lit));
    // The cube is centred at (1.0, 0.8) with faces 0.5 from its centre, so this face spans x 0.5
    // to 1.5 and y 0.3 to 1.3. This point and the next lie 0.1 inside opposite corners, which
    // checks size as well as position.
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({0.6f, 0.4f, face})), NearColor(lit));
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({1.4f, 1.2f, face})), NearColor(lit));
    // Just past its edges, at the screen's centre, and where a flipped image would put it.
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({1.65f, 0.8f, face})),
                NearColor(background));
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({1.0f, 1.45f, face})),
                NearColor(background));
    EXPECT_THAT(png.AtScreen({Width / 2.0f, Height / 2.0f, 0.0f}), NearColor(background));
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({1.0f, -0.8f, face})),
                NearColor(background));
    EXPECT_THAT(png.AtScreen(camera->WorldToScreenPoint({-1.0f, 0.8f, face})),
                NearColor(background));
}

TEST_F(RenderOffscreen, IdenticalCubesDrawInOneCallAndEachAppears) {
    // One Material object goes to all three cubes, and the single draw call expected below depends
    // on their being identical.
    auto shared = std::make_shared<Material>("Shared", Color{0.5f, 0.5f, 0.5f, 1.0f});
    const std::vector<Vector3> places = {
        {-1.0f, -1.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 0.0f}};
    for (const Vector3& place : places) {
        AddCube(place, shared);
    }
    engine.RunFrames(1);
    EXPECT_EQ(render.DrawCallCount(), 1);
    const Image frame = ReadFrame();
    for (const Vector3& place : places) {
        // Moves from the cube's centre to the middle of its near face. The grey is 0.5 × (0.2
        // ambient + 1.0 light) = 0.6, and 0.6 × 255 = 153, so changing Ambient changes this number
        // too.
        EXPECT_THAT(frame.AtScreen(camera->WorldToScreenPoint(place - Vector3{0.0f, 0.0f, 0.5f})),
                    NearColor(Rgb{153, 153, 153}));
    }
}

TEST_F(RenderOffscreen, TextureOffsetScrollsTheMainTexture) {
    // Two texels side by side: red for u below 0.5, green above.
    auto texture = std::make_shared<const platform::Texture>(
        2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255});
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    MeshRenderer* cube = AddCube({0.0f, 0.0f, 0.0f}, material);
    // On the face towards the camera u runs along world +X, from 0 at x = -0.5 to 1 at 0.5;
    // these are the texel centres.
    const Vector3 left{-0.25f, 0.0f, -0.5f};
    const Vector3 right{0.25f, 0.0f, -0.5f};
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    engine.RunFrames(1);
    const Image before = ReadFrame();
    EXPECT_THAT(before.AtScreen(camera->WorldToScreenPoint(left)), TexelColor(red));
    EXPECT_THAT(before.AtScreen(camera->WorldToScreenPoint(right)), TexelColor(green));

    // Half the texture's width is one texel: the left sample goes from u 0.25 to 0.75, which is
    // green, and the right one from 0.75 to 1.25, which wraps round to 0.25, red.
    cube->MaterialInstance().SetMainTextureOffset({0.5f, 0.0f});
    engine.RunFrames(1);
    const Image after = ReadFrame();
    EXPECT_THAT(after.AtScreen(camera->WorldToScreenPoint(left)), TexelColor(green));
    EXPECT_THAT(after.AtScreen(camera->WorldToScreenPoint(right)), TexelColor(red));
    // The offset was set through the renderer's own instance, so the material passed to AddCube
    // must keep its zero offset.
    EXPECT_EQ(material->MainTextureOffset(), platform::Vector2(0.0f, 0.0f));
}

TEST_F(RenderOffscreen, ParticlesDrawAsCameraFacingQuadsOverTheBackground) {
    GameObject* effect = GameObject::Create("Effect");
    // Turned away from the camera: the quads still face it.
    effect->transform().SetRotation(platform::Quat::Euler(60.0f, 45.0f, 0.0f));
    platform::ParticleSystem::Settings settings;
    // No speed, no continuous rate and one burst of one particle at time zero leave a single quad
    // resting at the origin.
    settings.startSpeed = 0.0f;
    settings.startSize = 2.0f;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 1}};
    settings.startColor = {1.0f, 1.0f, 0.0f, 1.0f};
    auto* particles = effect->AddComponent<platform::ParticleSystem>(settings);
    auto solid = std::make_shared<Material>("Solid");
    solid->SetMainTexture(platform::Texture::White());
    particles->SetSharedMaterial(solid);
    engine.RunFrames(1);
    EXPECT_EQ(render.DrawCallCount(), 1);
    const Image frame = ReadFrame();
    const Rgb yellow{255, 255, 0};
    EXPECT_THAT(frame.AtScreen(camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f})), NearColor(yellow));
    // Size 2 puts the quad's edges 1.0 from its centre, so this is just inside a corner. It lies
    // about 1.27 from the centre, farther than the background samples at 1.2, so neither a disc
    // nor a tilted quad would pass all the checks.
    EXPECT_THAT(frame.AtScreen(camera->WorldToScreenPoint({0.9f, -0.9f, 0.0f})), NearColor(yellow));
    EXPECT_THAT(frame.AtScreen(camera->WorldToScreenPoint({0.0f, 1.2f, 0.0f})),
                NearColor(ToBytes(Background)));
    EXPECT_THAT(frame.AtScreen(camera->WorldToScreenPoint({-1.2f, 0.0f, 0.0f})),
                NearColor(ToBytes(Background)));
}

TEST_F(RenderOffscreen, WritingAScreenshotBeforeAnyFrameFailsWithALog) {
    // SetUp has already made the target and the camera, but RunFrames has not been called, so
    // there is no drawn frame to save and the call must report failure.
    EXPECT_FALSE(render.WriteScreenshot(::testing::TempDir() + "never.png"));
}

}  // namespace
