/*
 * Checks the text of a timer given in seconds, and the date format constant. One parameterized
 * test runs through a table of inputs and expected strings, with the case name used as the test's
 * suffix.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "toolkit/KivTimeUtility.h"

namespace {

using toolkit::KivTimeUtility;

struct TimerCase {
    const char* name;  // of the test case
    float seconds;
    const char* text;
};

class KivTimeUtilityTimerString : public ::testing::TestWithParam<TimerCase> {};

TEST_P(KivTimeUtilityTimerString, TruncatesHoursAndMinutesAndRoundsSeconds) {
    EXPECT_EQ(KivTimeUtility::GetTimerString(GetParam().seconds), GetParam().text);
}

// Hours and minutes are cut off before the seconds are rounded, and rounding never carries:
// 3659.996 is 1 h, 0 min and 59.996 s, which prints as 01:00:60.00. Zero, negative and non-finite
// input gives dashes, while 0.004 is above zero and prints as 00:00:00.00. Hours widen past two
// digits.
INSTANTIATE_TEST_SUITE_P(
    KivTimeUtilityCases, KivTimeUtilityTimerString,
    ::testing::Values(TimerCase{"Zero", 0.0f, "--:--:--.--"},
                      TimerCase{"Negative", -5.0f, "--:--:--.--"},
                      TimerCase{"NaN", std::numeric_limits<float>::quiet_NaN(), "--:--:--.--"},
                      TimerCase{"Infinity", std::numeric_limits<float>::infinity(), "--:--:--.--"},
                      TimerCase{"UnderAHundredth", 0.004f, "00:00:00.00"},
                      TimerCase{"UnderAMinute", 59.5f, "00:00:59.50"},
                      TimerCase{"SecondsRoundUpToSixty", 59.996f, "00:00:60.00"},
                      TimerCase{"OverAnHour", 3725.5f, "01:02:05.50"},
                      TimerCase{"SecondsRoundUpPastAnHour", 3659.996f, "01:00:60.00"},
                      TimerCase{"HundredHours", 360000.0f, "100:00:00.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KivTimeUtility, OffersTheDateTimeFormat) {
    EXPECT_EQ(std::string(KivTimeUtility::DateTimeFormat), "yyyy/MM/dd HH:mm:ss");
}

}  // namespace
