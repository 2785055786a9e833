/*
 * Checks two components that fit UI elements to the screen's safe area. The first turns the safe
 * area into anchors, as fractions of the screen, for the edges it controls, and the tests step the
 * engine to see when it does so again. The second scales an element evenly until it just fits a
 * given rectangle. Screen insets are set through a static call rather than on the scene, so the
 * fixture sets them anew for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiScene.h"
#include "ui/AdjustSafeArea.h"
#include "ui/AdjustSafeAreaScale.h"

namespace {

using platform::Vector2;
using ui::AdjustSafeArea;
using Edge = AdjustSafeArea::Edge;

// A 1080 × 2400 phone whose safe area is x 0, y 80, 1080 × 2200 (a notch at the top, a bar at
// the bottom), and a panel that follows it.
class AdjustSafeAreaTest : public ::testing::Test {
protected:
    AdjustSafeAreaTest() {
        // Left, right, top and bottom, in pixels: 2400 - 120 - 80 leaves the height of 2200.
        platform::Screen::SetSafeAreaInsets(0, 0, 120, 80);
        rect = ui_test::AddElement("Panel", scene.Root(), {30.0f, 40.0f}, {100.0f, 100.0f});
    }

    // The object is switched off while the component is added and configured, so that its first
    // application already sees the chosen edges.
    AdjustSafeArea* Add(Edge edges) {
        rect->gameObject().SetActive(false);
        auto* adjust = rect->gameObject().AddComponent<AdjustSafeArea>();
        adjust->Configure({.controlEdges = edges});
        rect->gameObject().SetActive(true);  // enabling applies it
        return adjust;
    }

    void ExpectAnchors(const Vector2& min, const Vector2& max) const {
        EXPECT_NEAR(rect->AnchorMin().x, min.x, 1e-4f);
        EXPECT_NEAR(rect->AnchorMin().y, min.y, 1e-4f);
        EXPECT_NEAR(rect->AnchorMax().x, max.x, 1e-4f);
        EXPECT_NEAR(rect->AnchorMax().y, max.y, 1e-4f);
    }

    ui_test::UiScene scene{1080, 2400};
    platform::RectTransform* rect = nullptr;
};

// The side insets are 0, so the controlled edges land on 0 and 1, and the other two span the whole
// screen in spite of the notch. The position and size the panel began with must be cleared, or
// they would shift it off its anchors.
TEST_F(AdjustSafeAreaTest, OnlyTheControlledEdgesFollowTheSafeArea) {
    Add(Edge::Left | Edge::Right);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->SizeDelta(), Vector2(0.0f, 0.0f));
}

TEST_F(AdjustSafeAreaTest, WithAllEdgesTheRectangleIsTheSafeArea) {
    // All bits set, so every edge is included. The top anchor is (2400 - 120) / 2400 = 0.95.
    Add(static_cast<Edge>(-1));
    ExpectAnchors({0.0f, 80.0f / 2400.0f}, {1.0f, 0.95f});
    // Measured in world space as well, to show that the anchors really put the panel 80 pixels
    // above the bottom.
    const platform::Vector3 bottomLeft =
        rect->transform().TransformPoint({rect->GetRect().x, rect->GetRect().y, 0.0f});
    EXPECT_NEAR(bottomLeft.y, 80.0f, 1e-3f);
    EXPECT_NEAR(rect->GetRect().height, 2200.0f, 1e-2f);
}

TEST_F(AdjustSafeAreaTest, ReappliesOnlyWhenSomethingChangedOrTheMaximumAnchorIsZero) {
    Add(Edge::Top);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 0.95f});
    // Moved by hand and nothing else changed: it stays where it was put.
    rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    scene.engine.RunFrames(1);
    ExpectAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    // A new safe area is followed in the next frame.
    platform::Screen::SetSafeAreaInsets(0, 0, 240, 80);
    scene.engine.RunFrames(1);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 0.9f});
    // A maximum anchor at (0, 0) counts as not yet applied.
    rect->SetAnchors({0.0f, 0.0f}, {0.000001f, 0.0f});
    // The x of 0.000001 still counts as zero, so the check allows a small tolerance.
    scene.engine.RunFrames(1);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 0.9f});
}

TEST_F(AdjustSafeAreaTest, ReappliesWhenTheScreenSizeOrItsEdgesChange) {
    AdjustSafeArea* adjust = Add(Edge::Bottom);
    ExpectAnchors({0.0f, 80.0f / 2400.0f}, {1.0f, 1.0f});
    // Configuring alone marks the change; the anchors follow in the next frame.
    adjust->Configure({.controlEdges = Edge::Top});
    scene.engine.RunFrames(1);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 0.95f});
    // The insets stay in pixels while the screen is halved, so the top anchor becomes 1 - 120 /
    // 1200 = 0.9.
    scene.engine.GetModule<platform::RenderSystem>().SetScreenSize(1080, 1200);
    scene.engine.RunFrames(1);
    ExpectAnchors({0.0f, 0.0f}, {1.0f, 0.9f});
}

TEST(AdjustSafeAreaScale, ScalesUniformlyToJustFitTheSafeAreaRectangle) {
    ui_test::UiScene scene;
    auto* safe = ui_test::AddElement("Safe", scene.Root(), {0.0f, 0.0f}, {1000.0f, 1000.0f});
    auto* wide = ui_test::AddElement("Wide", scene.Root(), {0.0f, 0.0f}, {1200.0f, 800.0f});
    // No rectTransform is given, so the element's own rectangle is measured. The smaller of 1000 /
    // 1200 and 1000 / 800 wins, so the width decides.
    wide->gameObject().AddComponent<ui::AdjustSafeAreaScale>()->Configure({.safeAreaRect = safe});
    auto* small = ui_test::AddElement("Small", scene.Root(), {0.0f, 0.0f}, {250.0f, 500.0f});
    // 1000 / 250 is 4 and 1000 / 500 is 2; the smaller one applies, so elements are enlarged as
    // well as shrunk.
    small->gameObject().AddComponent<ui::AdjustSafeAreaScale>()->Configure(
        {.safeAreaRect = safe, .rectTransform = small});
    // A rectangle without size gives no ratio to scale by, and the scale must stay at one.
    auto* empty = ui_test::AddElement("Empty", scene.Root(), {0.0f, 0.0f}, {0.0f, 0.0f});
    empty->gameObject().AddComponent<ui::AdjustSafeAreaScale>()->Configure({.safeAreaRect = safe});
    auto* unset = ui_test::AddElement("Unset", scene.Root(), {0.0f, 0.0f}, {50.0f, 50.0f});
    unset->gameObject().AddComponent<ui::AdjustSafeAreaScale>();
    scene.engine.RunFrames(1);
    EXPECT_NEAR(wide->transform().LocalScale().x, 1.0f / 1.2f, 1e-6f);
    EXPECT_EQ(wide->transform().LocalScale().x, wide->transform().LocalScale().z);
    EXPECT_FLOAT_EQ(small->transform().LocalScale().y, 2.0f);
    EXPECT_EQ(empty->transform().LocalScale(), platform::Vec3::One);
    EXPECT_EQ(unset->transform().LocalScale(), platform::Vec3::One);
}

}  // namespace
