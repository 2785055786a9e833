/*
 * Checks an animated number count on a label and the number formatting behind it. The count tests
 * start a sequence, run the engine frame by frame and read the label's text, because the sequence
 * advances just when frames run. They also end a count early by destroying its label. A table of
 * cases covers the custom formats directly, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "toolkit/KivTweenUtility.h"

namespace {

using toolkit::KivTweenUtility;

// The texts a label shows, one per frame, until the count is over.
std::vector<std::string> RunCount(platform::Engine& engine, platform::Label& label,
                                  const platform::TweenSequence& sequence) {
    std::vector<std::string> texts;
    // The cap keeps a sequence that never finishes from hanging the test. 120 frames is twice the
    // longest count run through here. The text is read after each frame, so the last entry is what
    // the final frame wrote.
    for (int frame = 0; frame < 120 && sequence.IsActive(); ++frame) {
        engine.RunFrames(1);
        texts.push_back(label.Text());
    }
    return texts;
}

TEST(KivTweenUtility, CountsUpThroughWholeNumbersToTheEndOverTheDuration) {
    platform::Engine engine;
    auto* label = platform::GameObject::Create("Coins")->AddComponent<platform::Label>();
    label->SetText("120");
    const platform::TweenSequence sequence =
        KivTweenUtility::CountupText(120, 150, label, 1.0f, "");
    EXPECT_TRUE(sequence.IsActive());
    const std::vector<std::string> texts = RunCount(engine, *label, sequence);
    // Tells a finished count from a loop that stopped at its cap.
    ASSERT_FALSE(sequence.IsActive());
    // One second at 60 frames, the last frame writing the end.
    EXPECT_EQ(texts.size(), 60u);
    EXPECT_EQ(texts.back(), "150");
    // Thirty whole steps spread over 60 frames must repeat values, so the check allows equal
    // neighbours and rejects just a step back or a value past the end.
    int previous = 120;
    for (const std::string& text : texts) {
        const int value = std::stoi(text);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 150);
        previous = value;
    }
}

TEST(KivTweenUtility, WritesThroughTheFormatAndStopsWithTheLabel) {
    platform::Engine engine;
    auto* label = platform::GameObject::Create("Score")->AddComponent<platform::Label>();
    const platform::TweenSequence sequence =
        KivTweenUtility::CountupText(120, 150, label, 0.5f, "000000");
    EXPECT_EQ(RunCount(engine, *label, sequence).back(), "000150");

    const platform::TweenSequence dying = KivTweenUtility::CountupText(0, 10, label, 1.0f, "");
    // Destroying the owning object takes the label with it. The two frames cover the deferred
    // destruction and let the sequence notice it, long before its one second is over.
    platform::Destroy(&label->gameObject());
    engine.RunFrames(2);
    EXPECT_FALSE(dying.IsActive());
    // With no label there is nothing to write to, and the returned sequence is inactive from the
    // start.
    EXPECT_FALSE(KivTweenUtility::CountupText(0, 10, nullptr, 1.0f, "").IsActive());
}

struct FormatCase {
    const char* name;  // of the test case
    int value;
    const char* format;
    const char* text;
};

class KivTweenUtilityFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(KivTweenUtilityFormat, WritesCustomNumberFormats) {
    const FormatCase c = GetParam();
    EXPECT_EQ(KivTweenUtility::FormatNumber(c.value, c.format), c.text);
}

// Digits fill the placeholders from the right: 1234 in 00-00 puts 34 after the dash and 12 before
// it. A 0 pads and a # writes nothing for a missing digit, so zero in # gives an empty text. Too
// few placeholders never cut the value, as 1234567 in 000 shows. A comma between placeholders
// groups by thousands, and quoted or backslashed characters are copied as they are.
INSTANTIATE_TEST_SUITE_P(
    KivTweenUtilityFormats, KivTweenUtilityFormat,
    ::testing::Values(FormatCase{"Plain", 150, "", "150"},
                      FormatCase{"PlainNegative", -7, "", "-7"},
                      FormatCase{"ZeroPadded", 150, "000000", "000150"},
                      FormatCase{"PaddingShorterThanTheValue", 1234567, "000", "1234567"},
                      FormatCase{"OptionalDigitOfZero", 0, "#", ""},
                      FormatCase{"OptionalThenRequiredDigit", 0, "#0", "0"},
                      FormatCase{"Grouped", 12345, "#,0", "12,345"},
                      FormatCase{"GroupedWithOptionalDigits", 1234567, "#,##0", "1,234,567"},
                      FormatCase{"GroupedUnderAThousand", 999, "#,0", "999"},
                      FormatCase{"FixedDecimals", 5, "0.00", "5.00"},
                      FormatCase{"OptionalDecimals", 5, "0.##", "5"},
                      FormatCase{"NegativeZeroPadded", -42, "0000", "-0042"},
                      FormatCase{"LiteralDash", 1234, "00-00", "12-34"},
                      FormatCase{"QuotedText", 30, "x0 'coins'", "x30 coins"},
                      FormatCase{"EscapedHash", 7, "\\#0", "#7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
