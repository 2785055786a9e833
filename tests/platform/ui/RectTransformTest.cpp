/*
 * Checks how RectTransform turns anchors, pivot, size delta and anchored position into a rectangle
 * and a place on screen, and how a position set on the transform is turned back. Most scenes are
 * 1080 × 1920 at scale 1, so canvas units equal pixels and the middle is (540, 960). Rectangles
 * are relative to the element's own pivot, while world positions give where that pivot stands.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;
using ui_test::AddElement;
using ui_test::UiScene;

Vector2 WorldXY(const RectTransform& rect) {
    const Vector3 p = rect.transform().Position();
    return {p.x, p.y};
}

TEST(UIRectTransform, SizeAndPlaceFollowAnchorsPivotAndAnchoredPosition) {
    UiScene scene;  // 1080 × 1920 pixels, canvas scale 1
    // 200 × 100 at the top-right corner, 20 units in from each edge.
    RectTransform* corner = AddElement("Corner", scene.Root(), {-20.0f, -20.0f}, {200.0f, 100.0f},
                                       {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot at the top-right corner the rectangle extends left and down from it, hence
    // the negative origin.
    EXPECT_EQ(corner->GetRect(), (Rect{-200.0f, -100.0f, 200.0f, 100.0f}));
    EXPECT_EQ(WorldXY(*corner), Vector2(1060.0f, 1900.0f));
    // Stretched across the width with 50 units of margin each side, 300 high, at the bottom.
    RectTransform* bar = AddElement("Bar", scene.Root(), {0.0f, 0.0f}, {-100.0f, 300.0f},
                                    {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f});
    // With stretched anchors the size delta is added to the anchored span: 1080 - 100 = 980 wide,
    // half of it left of the central pivot.
    EXPECT_EQ(bar->GetRect(), (Rect{-490.0f, 0.0f, 980.0f, 300.0f}));
    EXPECT_EQ(WorldXY(*bar), Vector2(540.0f, 0.0f));
    // A child laid out in its parent's rectangle, not the canvas's.
    RectTransform* inBar = AddElement("InBar", &bar->transform(), {0.0f, 0.0f}, {0.0f, 0.0f},
                                      {0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});
    EXPECT_EQ(inBar->GetRect(), (Rect{0.0f, 0.0f, 490.0f, 300.0f}));
    // The bar starts at x = 50, and half its width is 980 / 2 = 490.
    EXPECT_EQ(WorldXY(*inBar), Vector2(50.0f, 0.0f));
}

TEST(UIRectTransform, ChangingAnchorsPivotOrSizeKeepsTheAnchoredPosition) {
    UiScene scene;
    RectTransform* rect = AddElement("E", scene.Root(), {10.0f, 20.0f}, {100.0f, 100.0f});
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(10.0f, 20.0f));
    // The offset is kept and its reference point moves: from the screen's middle, where the
    // element stood at (550, 980), to the bottom-left corner.
    EXPECT_EQ(WorldXY(*rect), Vector2(10.0f, 20.0f));
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta({50.0f, 50.0f});
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect->GetRect(), (Rect{0.0f, 0.0f, 50.0f, 50.0f}));
}

TEST(UIRectTransform, AParentThatChangesSizeCarriesItsAnchoredChildrenAlong) {
    UiScene scene;
    RectTransform* panel = AddElement("Panel", scene.Root(), {0.0f, 0.0f}, {400.0f, 400.0f});
    RectTransform* top = AddElement("Top", &panel->transform(), {0.0f, -10.0f}, {100.0f, 20.0f},
                                    {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
    // The panel's top edge is 200 above the middle, and the child hangs 10 below it.
    EXPECT_EQ(WorldXY(*top), Vector2(540.0f, 960.0f + 190.0f));
    panel->SetSizeDelta({400.0f, 800.0f});
    // The child's position is recomputed by the layout pass: the top edge is now 400 above the
    // middle, less the same 10.
    scene.engine.GetModule<platform::UISystem>().UpdateLayout();
    EXPECT_EQ(top->AnchoredPosition(), Vector2(0.0f, -10.0f));
    EXPECT_EQ(WorldXY(*top), Vector2(540.0f, 960.0f + 390.0f));
}

TEST(UIRectTransform, APositionSetOnTheTransformBecomesTheAnchoredPosition) {
    UiScene scene;
    RectTransform* rect = AddElement("E", scene.Root(), {0.0f, 0.0f}, {100.0f, 100.0f});
    // What a move tween does: world position in screen pixels.
    rect->transform().SetPosition({700.0f, 1000.0f, 0.0f});
    // The offset from the central anchor: 700 - 540 = 160 and 1000 - 960 = 40.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(160.0f, 40.0f));
    // The layout in this frame must keep the new position rather than restore the old one.
    scene.engine.RunFrames(1);
    EXPECT_EQ(WorldXY(*rect), Vector2(700.0f, 1000.0f));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(160.0f, 40.0f));
}

TEST(UIRectTransform, HitTestingFollowsScaleAndExcludesTheUpperAndRightEdges) {
    UiScene scene;
    RectTransform* rect = AddElement("E", scene.Root(), {0.0f, 0.0f}, {100.0f, 100.0f});
    // The element covers 490 to 590 across and 910 to 1010 up. Its lower-left corner counts as
    // inside, its right edge does not, so neighbours that touch never both claim a point.
    EXPECT_TRUE(rect->ContainsScreenPoint({490.0f, 910.0f}));
    EXPECT_FALSE(rect->ContainsScreenPoint({590.0f, 960.0f}));
    rect->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Doubled around its centre, it now starts at x = 440, between the two points tested.
    EXPECT_TRUE(rect->ContainsScreenPoint({445.0f, 960.0f}));
    EXPECT_FALSE(rect->ContainsScreenPoint({435.0f, 960.0f}));
    rect->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // At scale zero the element has no area, so even its centre is a miss.
    EXPECT_FALSE(rect->ContainsScreenPoint({540.0f, 960.0f}));
}

TEST(UIRectTransform, AnElementWithoutARectParentIsLaidOutInAnEmptyRectangle) {
    platform::Engine engine;
    auto* plain = platform::GameObject::Create("Plain");
    RectTransform* rect = AddElement("E", &plain->transform(), {5.0f, 6.0f}, {10.0f, 10.0f},
                                     {0.0f, 0.0f}, {1.0f, 1.0f});
    // The stretched anchors span nothing in an empty parent, so the size is the size delta alone,
    // 10 × 10 around the central pivot.
    EXPECT_EQ(rect->GetRect(), (Rect{-5.0f, -5.0f, 10.0f, 10.0f}));
    EXPECT_EQ(rect->transform().LocalPosition(), Vector3(5.0f, 6.0f, 0.0f));
}

}  // namespace
