#include "game/flow/OneDecimal.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Halves round away from zero as the shortest decimal of the float reads, which is what a
// player reading "2.25" expects and what printf's rounding of the binary value does not give.
TEST(OneDecimal, RoundsHalvesAwayFromZeroAsTheDecimalReads) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0.0"},     {2.25f, "2.3"},  {2.24f, "2.2"},  {0.35f, "0.4"},
        {0.05f, "0.1"},    {9.95f, "10.0"}, {12.3f, "12.3"}, {7.0f, "7.0"},
        {-2.25f, "-2.3"},  {-0.04f, "0.0"}, {1e-5f, "0.0"},  {123456.75f, "123456.8"},
        {61.349f, "61.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game::OneDecimal(c.value), c.text) << c.value;
    }
    EXPECT_EQ(game::OneDecimal(std::numeric_limits<float>::infinity()), "inf");
}

}  // namespace
