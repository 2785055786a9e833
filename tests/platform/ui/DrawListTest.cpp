/*
 * Checks the vertices and batches that UISystem produces for images and labels. Each test sets up
 * elements on a 540 × 960 screen, builds the draw list and compares the pixel bounds, colours and
 * textures of vertex runs. Every visible image or glyph here is a quad of six vertices, so offsets
 * into the list are multiples of six. The label tests skip themselves when no glyphs come out,
 * because they depend on a font file on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "UiScene.h"
#include "platform/ui/FontCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIDrawList.h"

namespace {

using platform::Image;
using platform::Label;
using platform::Rect;
using platform::UIDrawList;
using platform::Vector2;
using ui_test::UiScene;

// The screen rectangle covered by a run of vertices.
Rect Bounds(const UIDrawList& list, std::size_t first, std::size_t count) {
    // Starting from the opposite extremes lets the first vertex replace both corners. It has to be
    // lowest() for the upper corner, as min() is the smallest positive float. An empty run would
    // give a meaningless rectangle.
    Vector2 lo{std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest()};
    for (std::size_t i = first; i < first + count; ++i) {
        lo = glm::min(lo, list.Vertices()[i].position);
        hi = glm::max(hi, list.Vertices()[i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class UIDrawListTest : public ::testing::Test {
protected:
    // The same list is reused for every build, so a test can change a graphic and build again; the
    // expected counts hold just the latest build.
    UIDrawList& Build() {
        scene.engine.GetModule<platform::UISystem>().BuildDrawList(list);
        return list;
    }

    UiScene scene{540, 960};  // canvas scale 0.5
    UIDrawList list;
};

TEST_F(UIDrawListTest, AFilledImageCoversItsFillAmountFromItsOrigin) {
    auto* rect = ui_test::AddElement("Gauge", scene.Root(), {0.0f, 0.0f}, {400.0f, 100.0f});
    Image* image = ui_test::AddImage(rect, {1.0f, 0.0f, 0.0f, 1.0f});
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    Build();
    ASSERT_EQ(list.Vertices().size(), 6u);
    // 400 × 100 units at the centre are 200 × 50 pixels around (270, 480).
    EXPECT_EQ(Bounds(list, 0, 6), (Rect{170.0f, 455.0f, 50.0f, 50.0f}));
    // The texture is cut along with the quad rather than squeezed into it, so the right edge
    // samples u = 0.25.
    EXPECT_FLOAT_EQ(list.Vertices()[2].uv.x, 0.25f);

    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(Image::FillOrigin::End);
    image->SetFillAmount(0.5f);
    Build();
    // Filling vertically from the end keeps the upper half: 25 of the 50 pixels, from y = 455 + 25
    // = 480 up to 505.
    EXPECT_EQ(Bounds(list, 0, 6), (Rect{170.0f, 480.0f, 200.0f, 25.0f}));

    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Build().Vertices().empty());
    // Amounts outside 0 to 1 are clamped when read back, so -3 gives 0 and 7 gives 1.
    image->SetFillAmount(-3.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    image->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(UIDrawListTest, GraphicsDrawParentsFirstInHierarchyOrderAndShareBatches) {
    auto* back = ui_test::AddStretched("Back", scene.Root());
    ui_test::AddImage(back, {0.0f, 0.0f, 1.0f, 1.0f});
    auto* hidden = ui_test::AddStretched("Hidden", scene.Root());
    ui_test::AddImage(hidden);
    hidden->gameObject().SetActive(false);
    auto* invisible = ui_test::AddStretched("Invisible", scene.Root());
    ui_test::AddImage(invisible, platform::Color::Clear());
    auto* front = ui_test::AddElement("Front", &back->transform(), {0.0f, 0.0f}, {10.0f, 10.0f});
    ui_test::AddImage(front, {0.0f, 1.0f, 0.0f, 1.0f});
    Build();
    // Two quads remain, Back and Front: the inactive object and the fully transparent image add no
    // vertices.
    ASSERT_EQ(list.Vertices().size(), 12u);
    EXPECT_EQ(list.Vertices()[0].color, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // Front was created last but is a child of Back, so its quad follows its parent's.
    EXPECT_EQ(list.Vertices()[6].color, (platform::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].vertexCount, 12u);
}

TEST_F(UIDrawListTest, ATexturedImageDrawsInABatchOfItsOwnTexture) {
    ui_test::AddImage(ui_test::AddStretched("Back", scene.Root()));
    Image* icon =
        ui_test::AddImage(ui_test::AddElement("Icon", scene.Root(), {0.0f, 0.0f}, {10.0f, 10.0f}));
    // 2 × 2 pixels at four bytes each make the 16 bytes.
    const auto texture =
        std::make_shared<const platform::Texture>(2, 2, std::vector<uint8_t>(16, 128));
    icon->SetTexture(texture);
    ui_test::AddImage(ui_test::AddElement("Front", scene.Root(), {0.0f, 0.0f}, {5.0f, 5.0f}));
    Build();
    // Back and Front share the white texture, yet the icon is drawn between them. Merging their
    // quads into one batch would change what covers what, so the order costs a third batch.
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].texture, platform::Texture::White());
    EXPECT_EQ(list.Batches()[1].texture, texture);
    EXPECT_EQ(list.Batches()[1].firstVertex, 6u);
    EXPECT_EQ(list.Batches()[2].texture, platform::Texture::White());
}

TEST_F(UIDrawListTest, LabelLinesStackDownwardsAndAlignInTheirRectangle) {
    auto* rect = ui_test::AddElement("Label", scene.Root(), {0.0f, 0.0f}, {800.0f, 400.0f});
    auto* label = rect->gameObject().AddComponent<Label>();
    label->SetFontSize(80);
    label->SetText("TIME\n00:01");
    label->SetAlignment(platform::TextAnchor::UpperRight);
    Build();
    if (list.Vertices().empty()) {
        GTEST_SKIP() << "no font at " << platform::FontCache::RegularFontPath;
    }
    // Nine visible glyphs, each a quad, all from the one atlas.
    ASSERT_EQ(list.Vertices().size(), 9u * 6u);
    ASSERT_EQ(list.Batches().size(), 1u);
    // The rectangle is 400 × 200 pixels: x 70 to 470, y 380 to 580.
    const Rect first = Bounds(list, 0, 4 * 6);
    const Rect second = Bounds(list, 4 * 6, 5 * 6);
    EXPECT_LE(first.YMax(), 580.5f);
    EXPECT_GT(first.YMax(), 560.0f);
    // Screen y grows upwards, so the second line has the smaller values.
    EXPECT_LT(second.YMax(), first.YMin());
    // The tolerance leaves room for the blank margin between a glyph's ink and the edge it is
    // aligned to.
    EXPECT_NEAR(first.XMax(), 470.0f, 6.0f);
    EXPECT_NEAR(second.XMax(), 470.0f, 6.0f);
    // Text 80 units high at scale 0.5: capitals about 30 pixels tall.
    EXPECT_NEAR(first.height, 29.0f, 3.0f);

    label->SetAlignment(platform::TextAnchor::LowerLeft);
    Build();
    EXPECT_NEAR(Bounds(list, 0, 4 * 6).XMin(), 70.0f, 6.0f);
    EXPECT_GE(Bounds(list, 4 * 6, 5 * 6).YMin(), 379.5f);
}

TEST_F(UIDrawListTest, LabelsShareOneAtlasPerSizeAndShowUnknownCharactersAsQuestionMarks) {
    auto* a = ui_test::AddElement("A", scene.Root(), {0.0f, 0.0f}, {400.0f, 100.0f});
    auto* labelA = a->gameObject().AddComponent<Label>();
    // The literal is split because a hex escape takes as many hex digits as follow it: joined, the
    // 2 would become part of \x97.
    labelA->SetText(
        "\xC3\x97"
        "2");  // "×2"
    auto* b = ui_test::AddElement("B", scene.Root(), {0.0f, 200.0f}, {400.0f, 100.0f});
    auto* labelB = b->gameObject().AddComponent<Label>();
    labelB->SetText("\xE2\x98\x83");  // a snowman, outside the atlas
    Build();
    if (list.Vertices().empty()) {
        GTEST_SKIP() << "no font at " << platform::FontCache::RegularFontPath;
    }
    // Two glyphs for the first label and one for the replaced snowman: a multi-byte UTF-8 sequence
    // counts as one character, not one per byte.
    EXPECT_EQ(list.Vertices().size(), 3u * 6u);
    // Both labels keep the default font size, so they use the same atlas texture and fit in one
    // batch.
    EXPECT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(scene.engine.GetModule<platform::UISystem>().Fonts().AtlasCount(), 1u);
}

}  // namespace
