// The UI drawn over the world into an offscreen image (Mesa in software, no display).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::Color;
using platform::Vector2;

constexpr int Width = 540;  // canvas scale 0.5
constexpr int Height = 960;

struct Rgb {
    int r, g, b;
    // Equal within rounding: GL and this test round a channel's last half step differently.
    friend bool operator==(const Rgb& a, const Rgb& b) {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
    }
};

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Bytes(const Color& c) {
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f)};
}

class UIScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!render.UseOffscreen(Width, Height, error)) {
            GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
        }
        auto* camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
        camera->SetBackgroundColor(Background);
    }

    // The pixel at a screen position (origin bottom-left), from the rows-from-the-top image.
    Rgb At(int x, int y) const {
        const uint8_t* p =
            pixels.data() + (static_cast<std::size_t>(Height - 1 - y) * Width + x) * 4;
        return {p[0], p[1], p[2]};
    }

    // Pixels of a screen rectangle that are (nearly) the given colour.
    int CountNear(int x0, int y0, int x1, int y1, const Rgb& colour) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(x, y);
                count += std::abs(c.r - colour.r) + std::abs(c.g - colour.g) +
                                     std::abs(c.b - colour.b) <=
                                 24
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    void Capture() {
        int w = 0, h = 0;
        ASSERT_TRUE(render.ReadLastFrame(pixels, w, h));
        ASSERT_EQ(w, Width);
        ASSERT_EQ(h, Height);
        render.WriteScreenshot(::testing::TempDir() + "ui_screenshot.png");
    }

    static constexpr Color Background{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr Color Red{0.9f, 0.1f, 0.1f, 1.0f};
    static constexpr Color Green{0.1f, 0.8f, 0.2f, 1.0f};

    ui_test::UiScene scene{Width, Height};
    platform::RenderSystem& render = scene.engine.GetModule<platform::RenderSystem>();
    std::vector<uint8_t> pixels;
};

TEST_F(UIScreenshot, LabelFilledImageAndButtonAppearWhereTheyStandOverTheWorld) {
    testing_support::SubscriptionScope subs;
    // A white label across the top: 1000 × 200 units, its text centred.
    auto* labelRect = ui_test::AddElement("Title", scene.Root(), {0.0f, -200.0f}, {1000.0f, 200.0f},
                                          {0.5f, 1.0f}, {0.5f, 1.0f});
    auto* label = labelRect->gameObject().AddComponent<platform::Label>();
    label->SetText("LEVEL 3");
    label->SetFontSize(120);
    label->SetBold(true);
    label->SetAlignment(platform::TextAnchor::MiddleCenter);
    // A gauge 600 × 100 units in the middle, filled to 25% from the left.
    auto* gaugeRect = ui_test::AddElement("Gauge", scene.Root(), {0.0f, 200.0f}, {600.0f, 100.0f});
    platform::Image* gauge = ui_test::AddImage(gaugeRect, Red);
    gauge->SetType(platform::Image::Type::Filled);
    gauge->SetFillAmount(0.25f);
    // A green button 400 × 200 units low on the screen with a caption.
    auto* buttonRect =
        ui_test::AddElement("Button", scene.Root(), {0.0f, -500.0f}, {400.0f, 200.0f});
    ui_test::AddImage(buttonRect, Green);
    auto* button = buttonRect->gameObject().AddComponent<platform::Button>();
    auto* captionRect = ui_test::AddStretched("Caption", &buttonRect->transform());
    auto* caption = captionRect->gameObject().AddComponent<platform::Label>();
    caption->SetText("GO");
    caption->SetFontSize(80);
    caption->SetAlignment(platform::TextAnchor::MiddleCenter);
    int clicks = 0;
    button->OnClickObserver().Subscribe(subs, [&](const platform::Unit&) { ++clicks; });

    scene.engine.RunFrames(1);
    Capture();
    const Rgb background = Bytes(Background);
    const Rgb white{255, 255, 255};

    // Gauge: pixels 120 to 420 across, 555 to 605 up; filled over its first 75 pixels.
    EXPECT_EQ(At(122, 557), Bytes(Red));
    EXPECT_EQ(At(192, 603), Bytes(Red));
    EXPECT_EQ(At(197, 580), background);
    EXPECT_EQ(At(400, 580), background);
    EXPECT_EQ(At(150, 552), background);
    EXPECT_EQ(At(150, 607), background);
    // Button: pixels 170 to 370 across, 180 to 280 up, the caption in its middle.
    EXPECT_EQ(At(180, 190), Bytes(Green));
    EXPECT_EQ(At(360, 270), Bytes(Green));
    EXPECT_EQ(At(165, 230), background);
    EXPECT_GT(CountNear(240, 210, 300, 250, white), 50);
    // Title: white text within its band (pixels 810 to 910 up), none above or below it.
    EXPECT_GT(CountNear(20, 810, 520, 910, white), 400);
    EXPECT_EQ(CountNear(0, 910, Width, Height, white), 0);
    EXPECT_EQ(CountNear(0, 600, Width, 810, white), 0);
    // The world shows where there is no UI.
    EXPECT_EQ(At(10, 700), background);

    // And the button takes a tap where it is drawn.
    scene.Tap({270.0f, 200.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIScreenshot, TheUiDrawsOnInANewContextAfterTheOldOneWent) {
    // 400 × 400 units in the middle: pixels 170 to 370 across, 380 to 580 up.
    ui_test::AddImage(ui_test::AddElement("Panel", scene.Root(), {0.0f, 0.0f}, {400.0f, 400.0f}),
                      Red);
    scene.engine.RunFrames(1);
    Capture();
    EXPECT_EQ(At(270, 480), Bytes(Red));

    std::string error;
    ASSERT_TRUE(render.UseOffscreen(Width, Height, error)) << error;
    scene.engine.RunFrames(1);
    Capture();
    EXPECT_EQ(At(175, 385), Bytes(Red));
    EXPECT_EQ(At(270, 480), Bytes(Red));
    EXPECT_EQ(At(165, 480), Bytes(Background));
}

}  // namespace
