// The roulette widget on a canvas of its own, drawn offscreen.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/HorizontalRouletteContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/HorizontalRouletteView.h"

namespace {

using platform::GameObject;

// Builds the smallest scene that can show the widget, a camera and a canvas, then checks it three
// ways: the captions in the object tree, the reading's text as the pin moves, and one pixel of the
// drawn frame.
TEST(HorizontalRouletteWidget, ShowsItsCellsAndReadsThePinAsItSwings) {
    platform::Engine engine;
    auto& render = engine.GetModule<platform::RenderSystem>();
    std::string error;
    // The last checks need a drawn frame, so a machine without offscreen OpenGL skips the test
    // instead of failing it.
    if (!render.UseOffscreen(540, 960, error)) {
        GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
    }
    GameObject::Create("Camera")->AddComponent<platform::Camera>()->SetBackgroundColor(
        {0.09f, 0.11f, 0.18f, 1.0f});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    GameObject* roulette =
        platform::Instantiate(content::HorizontalRoulette(), &canvas->transform());
    const auto* view = roulette->GetComponent<ui::HorizontalRouletteView>();
    ASSERT_NE(view, nullptr);

    std::vector<std::string> captions;
    // Captions are gathered in child order, which the expected list below relies on; a child
    // without a label is passed over.
    for (const platform::Transform* cell : roulette->transform().Find("Strip")->Children()) {
        if (const auto* text = cell->gameObject().GetComponentInChildren<platform::Label>()) {
            captions.push_back(text->Text());
        }
    }
    // The multiplication sign in UTF-8. It is joined to the digits at run time because a hex
    // escape swallows the hex digits after it: "\x971" would be read as one escape.
    const std::string times = "\xC3\x97";
    EXPECT_EQ(captions, (std::vector<std::string>{times + "1.0", times + "2.0", times + "5.0",
                                                  times + "2.0", times + "1.0"}));
    const platform::Label* reading = roulette->transform()
                                         .Find("Reading")
                                         ->gameObject()
                                         .GetComponentInChildren<platform::Label>();
    engine.RunFrames(2);
    EXPECT_EQ(reading->Text(), "5.0") << "the pin rests in the middle";

    // Started, the pin reaches the right end of the strip after half a second.
    auto& input = engine.GetModule<platform::InputSystem>();
    input.InjectKey(platform::KeyCode::Space, true);
    engine.RunFrames(1);
    input.InjectKey(platform::KeyCode::Space, false);
    // With the frame that saw the key down this makes 30 frames, the half second the swing needs.
    engine.RunFrames(29);
    EXPECT_EQ(reading->Text(), "1.0");
    EXPECT_TRUE(render.WriteScreenshot(::testing::TempDir() + "roulette.png"));
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(render.ReadLastFrame(pixels, w, h));
    // The strip's middle cell (orange) at the top of the strip, left of its caption; the image
    // is stored from its top row down.
    const uint8_t* p = pixels.data() + (static_cast<std::size_t>(410) * w + 228) * 4;
    // A pixel is four bytes, red first, so p stands at byte (410 * 540 + 228) * 4 = 886512. Each
    // channel may be off by 4 of 255.
    EXPECT_NEAR(p[0], 242, 4);
    EXPECT_NEAR(p[1], 140, 4);
    EXPECT_NEAR(p[2], 38, 4);
}

}  // namespace
