/*
 * Checks that two gauges show a current value against a maximum, one through an image's fill
 * amount and one through a slider. Each table row builds both gauges in a fresh scene, gives them
 * the same SetParam arguments and compares what the image and slider then hold. A separate test
 * covers gauges that were given nothing to draw on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/LogCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiScene.h"
#include "ui/KivImageFillAmountGauge.h"
#include "ui/KivSliderGauge.h"

namespace {

struct GaugeCase {
    const char* name;  // of the test case
    float current;
    float max;
    bool isReverse;
    float imageFill;  // with _maxFillAmount 0.5
    float sliderValue;
};

class GaugeTest : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeTest, ShowsTheValueAgainstTheMaximumWithinZeroAndOne) {
    const GaugeCase c = GetParam();
    ui_test::UiScene scene;
    auto* imageRect = ui_test::AddElement("Image", scene.Root(), {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* image = ui_test::AddImage(imageRect);
    auto* imageGauge = imageRect->gameObject().AddComponent<ui::KivImageFillAmountGauge>();
    imageGauge->Configure({.image = image, .maxFillAmount = 0.5f});
    auto* sliderRect = ui_test::AddElement("Slider", scene.Root(), {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* slider = sliderRect->gameObject().AddComponent<platform::Slider>();
    auto* sliderGauge = sliderRect->gameObject().AddComponent<ui::KivSliderGauge>();
    sliderGauge->Configure({.gaugeSlider = slider});

    imageGauge->SetParam(c.current, c.max, c.isReverse);
    sliderGauge->SetParam(c.current, c.max, c.isReverse);
    // The fill limit scales the ratio before any cut at one: 90 of 60 is 1.5, times 0.5 gives
    // 0.75, while the slider stops at 1. Reversed, 10 of 60 becomes 1 - 1/6 = 5/6, so the fill is
    // 50/120.
    EXPECT_FLOAT_EQ(image->FillAmount(), c.imageFill);
    EXPECT_FLOAT_EQ(slider->Value(), c.sliderValue);
}

// A maximum of zero or below must give an empty gauge, not a division result. The lambda builds
// test names from the rows, so each name must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    GaugeValues, GaugeTest,
    ::testing::Values(GaugeCase{"Half", 30.0f, 60.0f, false, 0.25f, 0.5f},
                      GaugeCase{"OverTheMaximum", 90.0f, 60.0f, false, 0.75f, 1.0f},
                      GaugeCase{"Negative", -1.0f, 60.0f, false, 0.0f, 0.0f},
                      GaugeCase{"ZeroMaximum", 30.0f, 0.0f, false, 0.0f, 0.0f},
                      GaugeCase{"NegativeMaximum", 30.0f, -5.0f, false, 0.0f, 0.0f},
                      GaugeCase{"ReversedHalf", 30.0f, 60.0f, true, 0.25f, 0.5f},
                      GaugeCase{"ReversedSixth", 10.0f, 60.0f, true, 50.0f / 120.0f, 50.0f / 60.0f},
                      GaugeCase{"ReversedOverTheMaximum", 90.0f, 60.0f, true, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GaugeWithoutTarget, SkipsTheDisplaySilently) {
    ui_test::UiScene scene;
    platform::LogCapture log;
    auto* gauge = platform::GameObject::Create("Gauge")->AddComponent<ui::KivSliderGauge>();
    gauge->SetParam(1.0f, 2.0f);  // no slider: skipped silently
    auto* image =
        platform::GameObject::Create("Image")->AddComponent<ui::KivImageFillAmountGauge>();
    // No image was configured here either; the reversed call must be just as quiet.
    image->SetParam(1.0f, 2.0f, true);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
