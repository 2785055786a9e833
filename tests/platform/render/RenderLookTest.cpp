// The scene's look drawn offscreen: material lighting and blend modes, distance fog, the sky
// gradient and blob shadows, checked by the colours of pixels where things stand, and a street
// scene with all of them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTexture.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RenderSystem.h"

#include "OffscreenFrame.h"

namespace {

using platform::BlobShadow;
using platform::Color;
using platform::GameObject;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using platform::PrimitiveType;
using platform::RenderEnvironment;
using platform::Vector3;
using render_testing::Image;
using render_testing::NearColor;
using render_testing::NearColorWithin;
using render_testing::Rgb;
using render_testing::ToBytes;

// Draws small scenes into an offscreen image and compares the pixels where things stand with
// colours worked out by hand. A fixture sets up the camera, sun and plain background; each test
// adds objects or an environment, runs a frame and finds its pixel by projecting a world point
// through the camera. The shadow fixture reuses that setup from above, and the street demo builds
// a larger scene of its own, checked by loose colour margins and a draw call count. Where
// offscreen OpenGL is missing, the fixtures skip their tests.
constexpr int Width = 64;
constexpr int Height = 96;
// Every blended expectation starts from this colour, so changing it also changes the literal
// results in the table of blend cases.
constexpr Color Background{0.1f, 0.2f, 0.3f, 1.0f};

// Linear from a at t = 0 to b at t = 1. A quarter of red over the background gives (0.325, 0.15,
// 0.225). Alpha is fixed at 1 because the finished image is opaque.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}
// Nothing is clamped, so callers choose colours whose sums stay at or below 1. The factor k scales
// what is added: 2 for two layers, or a fraction for light dimmed by fog.
Color Add(const Color& a, const Color& b, float k = 1.0f) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, 1.0f};
}

std::shared_ptr<Material> MakeMaterial(Color color,
                                       Material::Lighting lighting = Material::Lighting::Lit,
                                       Material::Blend blend = Material::Blend::Opaque) {
    // A new material on each call, so objects batch together only when a caller passes the same
    // one to several of them.
    auto material = std::make_shared<Material>("Look", color);
    material->SetLighting(lighting);
    material->SetBlend(blend);
    return material;
}

constexpr auto Lit = Material::Lighting::Lit;
constexpr auto Unlit = Material::Lighting::Unlit;
constexpr auto Opaque = Material::Blend::Opaque;
constexpr auto Transparent = Material::Blend::Transparent;
constexpr auto Additive = Material::Blend::Additive;

// A camera at z = -5 looking along +Z at a sun shining the same way, over a plain background.
class RenderLook : public ::testing::Test {
protected:
    // The work is done here and not in a constructor because a failed offscreen setup has to skip
    // the test. Skipping returns at once and leaves the camera null.
    void SetUp() override {
        std::string error;
        if (!render.UseOffscreen(Width, Height, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        // Together with the sun shining straight at the cubes' near faces, this lights them at 0.2
        // + 1.0 = 1.2 times their colour.
        render.SetAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition(Eye);
        camera = eye->AddComponent<platform::Camera>();
        camera->SetBackgroundColor(Background);
        // Left unrotated, the light shines along +Z, the way the camera looks, so the faces seen
        // are fully lit.
        GameObject::Create("Sun")->AddComponent<platform::Light>();
    }

    // The cube is one unit wide before scaling, so its near face stands at z minus half the size;
    // the points sampled by the tests rely on that.
    GameObject* AddCube(const Vector3& position, std::shared_ptr<Material> material,
                        float size = 1.0f) {
        GameObject* cube = GameObject::Create("Cube");
        cube->transform().SetPosition(position);
        cube->transform().SetLocalScale(Vector3{size});
        cube->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube), std::move(material));
        return cube;
    }

    RenderEnvironment* AddEnvironment(const RenderEnvironment::Settings& settings) {
        return GameObject::Create("Environment")->AddComponent<RenderEnvironment>(settings);
    }

    Image Frame() {
        engine.RunFrames(1);
        return render_testing::ReadFrame(render);
    }
    // Projects with the camera as it stands now, so an image must be sampled before the camera is
    // moved.
    Rgb PixelAt(const Image& image, const Vector3& world) const {
        return image.AtScreen(camera->WorldToScreenPoint(world));
    }

    static constexpr Vector3 Eye{0.0f, 0.0f, -5.0f};
    // Has to stay above the render reference, whose initializer asks the engine for its module;
    // members are initialized in the order they are declared.
    platform::Engine engine;
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    platform::Camera* camera = nullptr;
};

TEST_F(RenderLook, EachLightingAndBlendModeCombinesWithTheBackgroundAsItSays) {
    struct Case {
        const char* name;
        Color color;
        Material::Lighting lighting;
        Material::Blend blend;
        Color expected;
    };
    // Worked in red over a background of 0.1: lit gives 0.5 × 1.2 = 0.6, additive gives 0.1 + 0.5
    // = 0.6, and additive with alpha 0.5 gives 0.1 + 0.6 × 0.5 = 0.4.
    const std::vector<Case> cases = {
        {"lit", {0.5f, 0.4f, 0.2f, 1.0f}, Lit, Opaque, {0.6f, 0.48f, 0.24f, 1.0f}},
        {"unlit ignores the light", {0.3f, 0.6f, 0.9f, 1.0f}, Unlit, Opaque, {0.3f, 0.6f, 0.9f}},
        {"additive adds", {0.5f, 0.2f, 0.1f, 1.0f}, Unlit, Additive, {0.6f, 0.4f, 0.4f}},
        {"additive by alpha", {0.6f, 0.6f, 0.6f, 0.5f}, Unlit, Additive, {0.4f, 0.5f, 0.6f}},
        {"transparent mixes",
         {1.0f, 0.0f, 0.0f, 0.25f},
         Unlit,
         Transparent,
         Mix(Background, Color::Red(), 0.25f)},
    };
    const Vector3 face{0.0f, 0.0f, -0.5f};
    for (const Case& c : cases) {
        GameObject* cube = AddCube({0.0f, 0.0f, 0.0f}, MakeMaterial(c.color, c.lighting, c.blend));
        const Image image = Frame();
        EXPECT_THAT(PixelAt(image, face), NearColor(ToBytes(c.expected))) << c.name;
        // A material's alpha controls the mixing only; it must not end up in the alpha of the
        // finished frame.
        EXPECT_EQ(image.AlphaAtScreen(camera->WorldToScreenPoint(face)), 255)
            << c.name << ": the image stays opaque";
        // The next case stands in the same place, so this cube has to go or it would cover or tint
        // it.
        cube->SetActive(false);
    }
}

TEST_F(RenderLook, BlendedSurfacesAreHiddenByOpaqueOnesAndAddUpOverThem) {
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const Color glow{0.2f, 0.1f, 0.0f, 1.0f};
    AddCube({0.0f, 0.0f, 0.0f}, MakeMaterial(grey, Unlit));
    // A wide glow behind the grey cube, and two glows over each other in front of it.
    AddCube({0.0f, 0.0f, 3.0f}, MakeMaterial(glow, Unlit, Additive), 6.0f);
    // Near faces at z = -1.2 and -2.2, each only 0.2 to either side, so they cover the middle of
    // the grey cube and leave its rim free.
    AddCube({0.0f, 0.0f, -1.0f}, MakeMaterial(glow, Unlit, Additive), 0.4f);
    AddCube({0.0f, 0.0f, -2.0f}, MakeMaterial(glow, Unlit, Additive), 0.4f);
    const Image image = Frame();
    // Beside the grey cube the wide glow shows; on it, only the two small ones in front.
    EXPECT_THAT(PixelAt(image, {1.5f, 0.0f, -0.5f}), NearColor(ToBytes(Add(Background, glow))));
    // The line of sight to this point is already at x = 0.22 when it passes the nearest glow, just
    // outside its 0.2, so plain grey is left.
    EXPECT_THAT(PixelAt(image, {0.35f, 0.0f, -0.5f}), NearColor(ToBytes(grey)));
    // Each cube adds its glow once: 0.5 + 2 × 0.2 = 0.9 in red.
    EXPECT_THAT(PixelAt(image, {0.0f, 0.0f, -2.2f}), NearColor(ToBytes(Add(grey, glow, 2.0f))));
}

TEST_F(RenderLook, TransparentSurfacesBlendFarToNearWhateverOrderTheyCameIn) {
    // The near one's material is older, so batching by material alone would draw it first.
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    const Color blue{0.0f, 0.0f, 1.0f, 0.5f};
    AddCube({0.0f, 0.0f, 0.0f}, MakeMaterial(red, Unlit, Transparent));
    AddCube({0.0f, 0.0f, 3.0f}, MakeMaterial(blue, Unlit, Transparent), 3.0f);
    const Image image = Frame();
    // Far to near, blue goes over the background first and red over that, giving (0.525, 0.05,
    // 0.325). The other order would leave more blue than red, (0.275, 0.05, 0.575), so a wrong
    // sort cannot pass.
    const Color expected = Mix(Mix(Background, Color{0, 0, 1, 1}, 0.5f), Color::Red(), 0.5f);
    EXPECT_THAT(PixelAt(image, {0.0f, 0.0f, -0.5f}), NearColor(ToBytes(expected)));
}

TEST_F(RenderLook, FogFadesSurfacesTowardsTheFogColourWithDistance) {
    const Color fogColor{0.8f, 0.7f, 0.6f, 1.0f};
    AddEnvironment(
        {.fog = true, .fogColor = fogColor, .fogStart = 6.0f, .fogEnd = 26.0f, .sky = false});
    // The fraction of fog between start and end: a face at z = 14 is 19 from the camera, so 13 /
    // 20 = 0.65. It is used only inside that range, so it needs no clamp.
    const auto fogAt = [](float distance) { return (distance - 6.0f) / 20.0f; };
    auto unfogged = MakeMaterial(Color::White(), Unlit);
    unfogged->SetReceivesFog(false);
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        float z;  // of the face seen, straight ahead
        Color expected;
    };
    const Color white = Color::White();
    const Color glow{0.4f, 0.4f, 0.4f, 1.0f};
    // At 0.65 fog, white turns to 0.87 in red. The additive glow keeps 0.35 of its strength and is
    // not drawn towards the fog colour, which would brighten what lies behind it: 0.1 + 0.4 × 0.35
    // = 0.24.
    const std::vector<Case> cases = {
        {"nearer than the start", MakeMaterial(white, Unlit), -0.5f, white},
        {"between start and end", MakeMaterial(white, Unlit), 14.0f,
         Mix(white, fogColor, fogAt(19.0f))},
        {"past the end", MakeMaterial(white, Unlit), 40.0f, fogColor},
        {"kept clear of fog", unfogged, 14.0f, white},
        {"additive fades to adding nothing", MakeMaterial(glow, Unlit, Additive), 14.0f,
         Add(Background, glow, 1.0f - fogAt(19.0f))},
    };
    for (const Case& c : cases) {
        const float size = 0.4f * (c.z + 5.5f);  // the same size on screen near or far
        // Pushed back by half its size, so that the near face lands exactly at c.z whatever the
        // size.
        GameObject* cube = AddCube({0.0f, 0.0f, c.z + size * 0.5f}, c.material, size);
        const Image image = Frame();
        EXPECT_THAT(PixelAt(image, {0.0f, 0.0f, c.z}), NearColor(ToBytes(c.expected))) << c.name;
        cube->SetActive(false);
    }
    // The background is not fogged.
    EXPECT_THAT(Frame().AtScreen({2.0f, 2.0f, 0.0f}), NearColor(ToBytes(Background)));
}

TEST_F(RenderLook, SkyRunsFromGroundBelowTheHorizonToTheTopColourAboveIt) {
    const Color top{0.1f, 0.2f, 0.8f, 1.0f};
    const Color horizon{0.9f, 0.9f, 0.8f, 1.0f};
    const Color ground{0.3f, 0.3f, 0.2f, 1.0f};
    // With the top colour reached at 20 degrees, 28 lies in the plain part above the blend and 10
    // at its middle.
    AddEnvironment({.fog = false,
                    .sky = true,
                    .skyTopColor = top,
                    .skyHorizonColor = horizon,
                    .skyGroundColor = ground,
                    .skyTopElevation = 20.0f});
    const Image image = Frame();
    // The pixel row that looks `degrees` above the horizon (60° field of view).
    const auto rowAt = [](float degrees) {
        // The half view of 30 degrees (0.5236 radians) covers 48 rows, and height on screen
        // follows the tangent, not the angle: 10 degrees is 0.305 of the half, about row 63,
        // counted from the bottom.
        const float half = Height / 2.0f;
        const float slope = std::tan(degrees * 3.14159265f / 180.0f) / std::tan(0.52359878f);
        return Vector3{Width / 2.0f, half + slope * half, 0.0f};
    };
    EXPECT_THAT(image.AtScreen(rowAt(28.0f)), NearColor(ToBytes(top)));
    // One row near the horizon spans about 0.7 degrees, which moves red by about 7 steps here, so
    // the blend needs a wider tolerance than the plain parts.
    EXPECT_THAT(image.AtScreen(rowAt(10.0f)), NearColorWithin(ToBytes(Mix(horizon, top, 0.5f)), 6));
    EXPECT_THAT(image.AtScreen(rowAt(0.3f)), NearColorWithin(ToBytes(horizon), 4));
    // Half way to the ground colour only 5 degrees down, where the sky needs 10 degrees up: the
    // lower blend is the shorter one.
    EXPECT_THAT(image.AtScreen(rowAt(-5.0f)),
                NearColorWithin(ToBytes(Mix(horizon, ground, 0.5f)), 6));
    EXPECT_THAT(image.AtScreen(rowAt(-28.0f)), NearColor(ToBytes(ground)));
    // A surface in front still covers the sky.
    AddCube({0.0f, 0.0f, 0.0f}, MakeMaterial(Color::White(), Unlit));
    EXPECT_THAT(PixelAt(Frame(), {0.0f, 0.0f, -0.5f}), NearColor(Rgb{255, 255, 255}));
}

TEST_F(RenderLook, TheFirstEnabledEnvironmentIsTheOneDrawnAndWithoutOneTheBackground) {
    // One colour in all three places makes the whole sky uniform, so a single pixel tells which
    // environment was drawn.
    const auto plainSky = [](Color c) {
        return RenderEnvironment::Settings{
            .fog = false, .sky = true, .skyTopColor = c, .skyHorizonColor = c, .skyGroundColor = c};
    };
    const Color first{0.9f, 0.1f, 0.1f, 1.0f};
    const Color second{0.1f, 0.9f, 0.1f, 1.0f};
    RenderEnvironment* one = AddEnvironment(plainSky(first));
    RenderEnvironment* two = AddEnvironment(plainSky(second));
    const Vector3 centre{Width / 2.0f, Height / 2.0f, 0.0f};
    EXPECT_THAT(Frame().AtScreen(centre), NearColor(ToBytes(first)));
    EXPECT_EQ(render.Environment(), one);
    // One environment is taken out by disabling the component and the other by deactivating its
    // object; either way it no longer counts.
    one->SetEnabled(false);
    EXPECT_THAT(Frame().AtScreen(centre), NearColor(ToBytes(second)));
    two->gameObject().SetActive(false);
    EXPECT_THAT(Frame().AtScreen(centre), NearColor(ToBytes(Background)));
    // With none left the accessor gives null, so callers have to check it.
    EXPECT_EQ(render.Environment(), nullptr);
}

// Looking straight down at an unlit grey ground.
class RenderBlobShadow : public RenderLook {
protected:
    void SetUp() override {
        RenderLook::SetUp();
        // Skipping in the base SetUp returns only from that function. Without this check the lines
        // below would use a camera that was never made.
        if (IsSkipped()) {
            return;
        }
        camera->transform().SetPosition({0.0f, 10.0f, 0.0f});
        // The view runs straight down, parallel to the usual up direction, so +Z is passed as up
        // to give the camera a defined roll.
        camera->transform().LookAt(Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f});
        GameObject* floor = GameObject::Create("Ground");
        // Unlit, so that the sun adds nothing and any darkening read from the ground comes from
        // the disc.
        floor->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Plane),
                                          MakeMaterial(Ground, Unlit));
        // It has no mesh of its own, which would hide the disc from a camera overhead.
        object = GameObject::Create("Character");
        shadow = object->AddComponent<BlobShadow>(BlobShadow::Settings{.radius = 2.0f,
                                                                       .opacity = 0.5f,
                                                                       .groundHeight = 0.0f,
                                                                       .fadeHeight = 4.0f,
                                                                       .softness = 0.5f});
    }

    // How much of the ground's brightness is left at a distance from the object, along X.
    float LightLeftAt(const Image& image, float x) const {
        // Red stands for all three channels of the grey ground: 204 is full light, and 102 gives
        // 0.5 under a disc of opacity 0.5.
        return static_cast<float>(PixelAt(image, {x, 0.0f, 0.0f}).r) / (Ground.r * 255.0f);
    }

    static constexpr Color Ground{0.8f, 0.8f, 0.8f, 1.0f};
    GameObject* object = nullptr;
    BlobShadow* shadow = nullptr;
};

TEST_F(RenderBlobShadow, DarkestUnderItsObjectFadingOutAtItsRim) {
    const Image image = Frame();
    EXPECT_NEAR(LightLeftAt(image, 0.0f), 0.5f, 0.02f);
    // With radius 2 and softness 0.5 the outer half of the disc is the rim: solid up to 1, fading
    // out by 2. The next samples, 1.5 and 2.3, fall inside the rim and beyond it.
    EXPECT_NEAR(LightLeftAt(image, 0.8f), 0.5f, 0.02f) << "solid inside the soft rim";
    const float rim = LightLeftAt(image, 1.5f);
    EXPECT_GT(rim, 0.55f);
    EXPECT_LT(rim, 0.95f);
    EXPECT_NEAR(LightLeftAt(image, 2.3f), 1.0f, 0.02f);
    EXPECT_TRUE(shadow->IsVisible());
}

TEST_F(RenderBlobShadow, RisingObjectsCastSmallerFainterDiscsUntilNone) {
    struct Case {
        float height;
        float centre;  // light left under the object
        // On the ground 1.6 lies in the rim. At height 2 the disc has shrunk to a radius of 1.5,
        // so the same spot is fully lit.
        float at1_6;   // light left 1.6 units away
    };
    // Half way up: half the darkness and three quarters of the radius (1.5).
    const std::vector<Case> cases = {
        {0.0f, 0.5f, 0.83f}, {2.0f, 0.75f, 1.0f}, {4.0f, 1.0f, 1.0f}, {9.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        object->transform().SetPosition({0.0f, c.height, 0.0f});
        const Image image = Frame();
        EXPECT_NEAR(LightLeftAt(image, 0.0f), c.centre, 0.02f) << "at height " << c.height;
        EXPECT_NEAR(LightLeftAt(image, 1.6f), c.at1_6, 0.05f) << "at height " << c.height;
        // The bound is strict: at exactly the fade height there is nothing left to draw, and the
        // shadow reports itself as not visible.
        EXPECT_EQ(shadow->IsVisible(), c.height < 4.0f) << "at height " << c.height;
    }
    // An object centred 2 above its feet stands on the ground there.
    shadow->Configure({.radius = 2.0f, .opacity = 0.5f, .pivotHeight = 2.0f, .softness = 0.5f});
    // Height is measured from the feet, 2 - 2 = 0, so the disc is back at full darkness where the
    // earlier case at height 2 gave 0.75.
    object->transform().SetPosition({0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(LightLeftAt(Frame(), 0.0f), 0.5f, 0.02f);
}

TEST_F(RenderBlobShadow, GrowsWithItsObjectsScaleAndSitsAtTheGroundHeight) {
    object->transform().SetLocalScale({1.5f, 1.0f, 1.5f});
    // Radius 2 × 1.5 = 3. Unscaled, this spot was fully lit in the test of the rim above, so the
    // shade here comes from the scale.
    EXPECT_NEAR(LightLeftAt(Frame(), 2.3f), 0.8f, 0.05f) << "in the rim of a disc of radius 3";
    // A ground below the floor: the disc lies under it, out of sight.
    shadow->Configure({.radius = 2.0f, .opacity = 0.5f, .groundHeight = -1.0f});
    EXPECT_NEAR(LightLeftAt(Frame(), 0.0f), 1.0f, 0.02f);
}

// A street scene as the game's camera sees it behind the player on a portrait phone screen, 9:16
// like a 1080 × 1920 phone at a quarter of its size: sky, fog, road texture, blob shadows, a
// zombie crowd and glowing attacks together. The shot is kept in the test's temporary directory
// ("render_look_demo.png") for a person to look at.
constexpr int DemoWidth = 270;
constexpr int DemoHeight = 480;

// Hands back the renderer so that callers can go on to its object, for example to add a shadow.
// Passing one material to many calls is what lets those things share a draw call.
MeshRenderer* Place(PrimitiveType type, const std::shared_ptr<Material>& material,
                    const Vector3& position, const Vector3& scale = Vector3{1.0f}) {
    GameObject* object = GameObject::Create("Thing");
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    return object->AddComponent<MeshRenderer>(Mesh::Primitive(type), material);
}

class RenderLookDemo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!render.UseOffscreen(DemoWidth, DemoHeight, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        // Reached only with an offscreen target; a skipped test never builds the scene.
        BuildStreet();
    }

    void BuildStreet() {
        render.SetAmbientLight({0.45f, 0.45f, 0.50f, 1.0f});
        // Default settings, which supply both the sky and the fog that the test looks for.
        GameObject::Create("Environment")->AddComponent<platform::RenderEnvironment>();
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        sun->AddComponent<platform::Light>()->SetColor({1.0f, 0.95f, 0.85f, 1.0f});

        // The road: 8 wide, 160 long, one texture tile every 10 units.
        auto road = MakeMaterial(Color::White());
        road->SetMainTexture(platform::ProceduralTexture::Road({}));
        // 160 units of road over 16 repeats gives the 10 units to a tile, and one repeat across
        // places a kerb on each side.
        road->SetMainTextureScale({1.0f, 16.0f});
        // The plane is 10 units wide before scaling, so this runs from x = -4 to 4 and from z =
        // -10 to 150.
        Place(PrimitiveType::Plane, road, {0.0f, 0.0f, 70.0f}, {0.8f, 1.0f, 16.0f});
        auto grass = MakeMaterial(Color::White());
        grass->SetMainTexture(platform::ProceduralTexture::Noise({}));
        grass->SetMainTextureScale({8.0f, 16.0f});
        for (float side : {-1.0f, 1.0f}) {
            // Each strip is 40 wide and centred at 24, so it begins at 4, right at the road's
            // edge. It lies slightly lower so that the road wins where they meet.
            Place(PrimitiveType::Plane, grass, {side * 24.0f, -0.01f, 70.0f}, {4.0f, 1.0f, 16.0f});
        }
        auto wall = MakeMaterial({0.62f, 0.58f, 0.55f, 1.0f});
        for (int i = 0; i < 12; ++i) {
            const float z = 4.0f + 14.0f * static_cast<float>(i);
            // The remainder gives uneven heights, 6, 11, 9, 7 and so on up to 12, without random
            // numbers, so the shot stays the same from run to run.
            const float height = 6.0f + static_cast<float>((i * 5) % 7);
            for (float side : {-1.0f, 1.0f}) {
                // Centred at half its height, so every wall stands on the ground.
                Place(PrimitiveType::Cube, wall, {side * 11.0f, height * 0.5f, z},
                      {6.0f, height, 9.0f});
            }
        }

        player = Place(PrimitiveType::Capsule, MakeMaterial({0.20f, 0.45f, 0.95f, 1.0f}),
                       {0.0f, 1.0f, 0.0f}, {0.8f, 0.9f, 0.8f});
        // The pivot height equals the y the capsule is placed at, so the shadow counts it as
        // standing on the ground. The crowd and the cans follow the same rule.
        player->gameObject().AddComponent<BlobShadow>(
            BlobShadow::Settings{.radius = 0.9f, .pivotHeight = 1.0f});
        auto skin = MakeMaterial({0.42f, 0.62f, 0.30f, 1.0f});
        for (int i = 0; i < 24; ++i) {
            // Five to a row, with odd ones shifted by 0.3, so x runs from -2.8 to 2.3 and stays on
            // the road.
            const float x = -2.8f + 1.2f * static_cast<float>(i % 5) + 0.3f * (i % 2);
            // The division is on integers and gives the row, 0 to 4, the last holding four
            // zombies. The remainder breaks up the rows; z ends at 19.8.
            const float z = 10.0f + 2.2f * static_cast<float>(i / 5) + 0.5f * (i % 3);
            MeshRenderer* zombie =
                Place(PrimitiveType::Capsule, skin, {x, 0.9f, z}, Vector3{0.75f});
            zombie->gameObject().AddComponent<BlobShadow>(
                BlobShadow::Settings{.radius = 0.75f, .pivotHeight = 0.9f});
        }
        auto can = MakeMaterial({0.80f, 0.22f, 0.15f, 1.0f});
        for (float x : {-3.0f, 3.2f}) {
            MeshRenderer* drum =
                Place(PrimitiveType::Cylinder, can, {x, 0.5f, 6.0f}, {0.7f, 0.5f, 0.7f});
            drum->gameObject().AddComponent<BlobShadow>(
                BlobShadow::Settings{.radius = 0.8f, .pivotHeight = 0.5f});
        }
        Place(PrimitiveType::Cube, MakeMaterial({1.0f, 0.85f, 0.2f, 1.0f}), {0.0f, 2.5f, 60.0f},
              {8.0f, 0.4f, 0.4f});

        // A bolt striking ahead, its flash and a fire.
        auto bolt = MakeMaterial({0.75f, 0.85f, 1.0f, 1.0f}, Material::Lighting::Unlit,
                                 Material::Blend::Additive);
        // Ten tall and centred at 5, so it reaches exactly down to the ground.
        Place(PrimitiveType::Cube, bolt, {1.5f, 5.0f, 14.0f}, {0.18f, 10.0f, 0.18f});
        auto flash = MakeMaterial({0.7f, 0.8f, 1.0f, 0.35f}, Material::Lighting::Unlit,
                                  Material::Blend::Transparent);
        Place(PrimitiveType::Sphere, flash, {1.5f, 0.3f, 14.0f}, Vector3{3.0f});
        GameObject* fire = GameObject::Create("Fire");
        fire->transform().SetPosition({-3.0f, 1.0f, 6.0f});
        // Pitched up by 90 degrees, so that what would leave along +Z rises instead.
        fire->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        auto* flames = fire->AddComponent<platform::ParticleSystem>(
            platform::ParticleSystem::Settings{.startLifetime = 0.8f,
                                               .startSpeed = 2.0f,
                                               .startSize = 0.8f,
                                               .startColor = {1.0f, 0.5f, 0.15f, 0.8f},
                                               .rateOverTime = 60.0f,
                                               .bursts = {},
                                               .coneAngle = 15.0f,
                                               .radius = 0.3f});
        // One additive material for the whole system, which is why the fire counts as a single
        // draw call.
        flames->SetSharedMaterial(
            MakeMaterial(Color::White(), Material::Lighting::Unlit, Material::Blend::Additive));

        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0.0f, 4.5f, -7.0f});
        eye->transform().LookAt(Vector3{0.0f, 1.0f, 8.0f});
        camera = eye->AddComponent<platform::Camera>();
        // The road ends 157 from the camera and the last walls about 170, so the whole street
        // still fits.
        camera->SetFarClipPlane(200.0f);
    }

    platform::Engine engine;
    platform::RenderSystem& render = engine.GetModule<platform::RenderSystem>();
    platform::Camera* camera = nullptr;
    MeshRenderer* player = nullptr;
};

TEST_F(RenderLookDemo, StreetReadsFromBehindThePlayerInFewDrawCalls) {
    // Several frames, not one, so that the fire has had time to emit before the shot is taken.
    engine.RunFrames(20);
    const std::string path = ::testing::TempDir() + "render_look_demo.png";
    ASSERT_TRUE(render.WriteScreenshot(path));
    // No frame runs between writing the file and reading back, so the pixels checked are those in
    // the picture.
    const Image frame = render_testing::ReadFrame(render);
    const auto at = [&](const Vector3& world) {
        return frame.AtScreen(camera->WorldToScreenPoint(world));
    };
    // One call each: road, grass, walls, player, the whole crowd, cans, goal, bolt, flash,
    // fire, and every blob shadow together.
    EXPECT_EQ(render.DrawCallCount(), 11);

    const Rgb sky = frame.AtScreen({DemoWidth / 2.0f, DemoHeight - 2.0f, 0.0f});
    EXPECT_GT(sky.b, sky.r + 40) << "blue sky at the top: " << sky;
    // The capsule is 0.4 in radius after scaling, so this point is on its back, the side facing
    // the camera.
    const Rgb player = at({0.0f, 1.0f, -0.4f});
    EXPECT_GT(player.b, player.r + 100) << player;
    // Just in front of the third zombie, which stands at x = -0.4 and z = 11. The line of sight
    // passes above the player's head and goes on into its body.
    const Rgb zombie = at({-0.4f, 0.9f, 9.7f});
    EXPECT_GT(zombie.g, zombie.r + 30) << zombie;
    EXPECT_GT(zombie.g, zombie.b + 30) << zombie;
    // The kerb stands out against the asphalt; the asphalt darkens in the player's shadow.
    const Rgb asphalt = at({-1.3f, 0.0f, -0.3f});
    // Blocks are an eighth of a 10 unit tile, 1.25 long. Counted from the road's end at -10, this
    // one runs from 12.5 to 13.75, so the sample keeps clear of both its ends.
    const Rgb kerb = at({3.8f, 0.0f, 13.0f});
    EXPECT_GT(kerb.r, kerb.g + 80) << "a red block of the kerb: " << kerb;
    // The point is 0.45 from the player's centre, within the disc. The factors ask for less than
    // 80% of the open road's brightness without tying the test to exact shades.
    EXPECT_LT(at({0.0f, 0.0f, -0.45f}).Brightness() * 10, asphalt.Brightness() * 8)
        << "the disc peeking out behind the player";
    // Far away the road has faded into the fog.
    const Rgb fogged = at({0.0f, 0.0f, 120.0f});
    EXPECT_GT(fogged.Brightness(), asphalt.Brightness() + 150) << fogged;
}

}  // namespace
