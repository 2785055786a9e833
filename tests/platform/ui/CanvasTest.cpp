/*
 * Checks how a canvas scales with the screen, how anchored elements follow that scale, and in
 * which order UISystem lists the canvases. Each test builds a UiScene, adds elements or further
 * canvases and reads the results in screen pixels. A change of screen size needs one frame before
 * the new scale and positions can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace {

using platform::Canvas;
using platform::Vector2;
using ui_test::UiScene;

struct ScalingCase {
    int width;
    int height;
    float scale;
    Vector2 size;  // canvas units
};

class CanvasScaling : public ::testing::TestWithParam<ScalingCase> {};

// The expected scale is the smaller of width / 1080 and height / 1920, so the other side gains
// canvas units. For 1920 × 1080 that is min(1.78, 0.5625) = 0.5625, and the canvas measures 1920 /
// 0.5625 = 3413.33 by 1080 / 0.5625 = 1920 units.
TEST_P(CanvasScaling, TheReferenceAreaAlwaysFitsAndTheCanvasCoversTheScreen) {
    const ScalingCase c = GetParam();
    UiScene scene(c.width, c.height);
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), c.scale);
    EXPECT_NEAR(scene.canvas->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(scene.canvas->Size().y, c.size.y, 0.01f);
    // A button 100 units from the top-right corner lands that many scaled pixels from it.
    auto* corner = ui_test::AddElement("Corner", scene.Root(), {-100.0f, -100.0f}, {10.0f, 10.0f},
                                       {1.0f, 1.0f}, {1.0f, 1.0f});
    // The position is that of the pivot, here the element's centre, so its 10 × 10 size plays no
    // part.
    const platform::Vector3 p = corner->transform().Position();
    EXPECT_NEAR(p.x, static_cast<float>(c.width) - 100.0f * c.scale, 0.01f);
    EXPECT_NEAR(p.y, static_cast<float>(c.height) - 100.0f * c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(CanvasWindowSizes, CanvasScaling,
                         ::testing::Values(ScalingCase{1080, 1920, 1.0f, {1080.0f, 1920.0f}},
                                           ScalingCase{540, 960, 0.5f, {1080.0f, 1920.0f}},
                                           ScalingCase{1080, 2400, 1.0f, {1080.0f, 2400.0f}},
                                           ScalingCase{1920, 1080, 0.5625f, {3413.33f, 1920.0f}},
                                           ScalingCase{2160, 3840, 2.0f, {1080.0f, 1920.0f}}),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(CanvasResize, ElementsKeepTheirAnchoringWhenTheScreenChanges) {
    UiScene scene(540, 960);
    auto* top = ui_test::AddElement("Top", scene.Root(), {0.0f, -50.0f}, {100.0f, 100.0f},
                                    {0.5f, 1.0f}, {0.5f, 1.0f});
    // At scale 0.5 the 50 units become 25 pixels: 960 - 25 = 935.
    EXPECT_EQ(top->transform().Position(), platform::Vector3(270.0f, 935.0f, 0.0f));
    scene.engine.GetModule<platform::RenderSystem>().SetScreenSize(1080, 2400);
    scene.engine.RunFrames(1);
    EXPECT_FLOAT_EQ(scene.canvas->ScaleFactor(), 1.0f);
    // At scale 1 the same offset is 50 pixels: 2400 - 50 = 2350.
    EXPECT_EQ(top->transform().Position(), platform::Vector3(540.0f, 2350.0f, 0.0f));
}

TEST(CanvasOrder, DrawsBySortOrderThenEnableOrderAndWarnsAboutNestedCanvases) {
    UiScene scene;
    auto* second = platform::GameObject::Create("Second")->AddComponent<Canvas>();
    auto* front = platform::GameObject::Create("Front")->AddComponent<Canvas>();
    front->SetSortOrder(10);
    scene.canvas->SetSortOrder(1);
    auto& ui = scene.engine.GetModule<platform::UISystem>();
    // The scene's canvas was created first but now has order 1, so Second, left at its default
    // order, comes before it.
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{second, scene.canvas, front}));
    front->gameObject().SetActive(false);
    EXPECT_EQ(ui.Canvases(), (std::vector<Canvas*>{second, scene.canvas}));

    platform::LogCapture log;
    platform::GameObject::Create("Nested", scene.Root())->AddComponent<Canvas>();
    EXPECT_TRUE(log.Contains("is not a root object"));
    // Front is still inactive, so the two are Second and the scene's canvas; the nested one is not
    // listed.
    EXPECT_EQ(ui.Canvases().size(), 2u);
}

}  // namespace
