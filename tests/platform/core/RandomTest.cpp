/*
 * Checks the seeded random generator and the Perlin noise function. InitState restarts both the
 * play stream, drawn through Random itself, and a separate stream for looks. Since this state is
 * shared, a test that depends on exact draws seeds first, and the order and number of its draws
 * are part of what it expects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

namespace {

using platform::Random;

// Integer ranges leave out the upper bound, so 3 to 7 yields 3, 4, 5 and 6; 2000 draws are plenty
// to see each of them. Float ranges may reach their upper bound. An empty or reversed integer
// range returns its first argument, as with (5, 2) giving 5.
TEST(Random, RangesKeepTheirBoundsAndRepeatFromTheSeed) {
    Random::InitState(42);
    std::set<int> seen;
    std::vector<float> first;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        first.push_back(f);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

    Random::InitState(42);
    for (int i = 0; i < 2000; ++i) {
        // The result is unused, but the draw must stay: integers and floats come from the same
        // stream, and without it the floats would no longer line up with the first run.
        Random::Range(3, 7);
        ASSERT_EQ(Random::Range(-1.0f, 1.0f), first[static_cast<std::size_t>(i)]);
    }
}

// Pinned draws of one seed: they must come out the same with every compiler, standard library
// and processor, or saved replays and seeded test runs would diverge.
TEST(Random, OneSeedGivesTheSameDrawsOnEveryMachine) {
    Random::InitState(20261224u);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(Random::Range(0, 100));
    }
    EXPECT_EQ(ints, (std::vector<int>{15, 10, 21, 45, 94, 45, 70, 5}));
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), 4.593312740e-01f);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), -5.526860952e-01f);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), -6.358779669e-01f);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), -6.613506675e-01f);
    // This span holds 2^32 - 1 values, more than a signed 32-bit difference can express.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX), -1583051483) << "the widest range";

    // These values depend on the seed set above and not on the play draws made in between.
    std::vector<int> looks;
    for (int i = 0; i < 6; ++i) {
        looks.push_back(Random::Looks().Range(0, 1000));
    }
    EXPECT_EQ(looks, (std::vector<int>{81, 203, 138, 769, 727, 786}));
}

TEST(Random, DrawsForLooksNeverShiftTheDrawsOfPlay) {
    // Returns 50 play draws from one seed, with the given number of looks draws before each.
    // Comparing 0 with 3 means that 150 extra looks draws must leave the play sequence as it was.
    auto playDraws = [](int looksPerPlayDraw) {
        Random::InitState(7);
        std::vector<int> play;
        for (int i = 0; i < 50; ++i) {
            for (int j = 0; j < looksPerPlayDraw; ++j) {
                Random::Looks().Value();
            }
            play.push_back(Random::Range(0, 1000));
        }
        return play;
    };
    EXPECT_EQ(playDraws(0), playDraws(3));
    Random::InitState(7);
    const float firstLook = Random::Looks().Value();
    Random::InitState(7);
    EXPECT_EQ(Random::Looks().Value(), firstLook) << "the looks stream restarts with the seed";
    EXPECT_NE(Random::Looks().Value(), Random::Value()) << "and is not the play stream";
}

TEST(Random, PerlinNoiseLiesAroundZeroToOneAndIsSmooth) {
    // Both limits start at the opposite end, so the samples move them apart. The last check on
    // their distance would fail for noise that is constant or nearly so.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i) * 0.173f;
        const float value = platform::Mathf::PerlinNoise(x, x * 0.5f);
        low = std::min(low, value);
        high = std::max(high, value);
        // A step of 0.001 in x may change the value by at most 0.01, which a jump between noise
        // cells would exceed.
        EXPECT_NEAR(platform::Mathf::PerlinNoise(x + 0.001f, x * 0.5f), value, 0.01f);
    }
    EXPECT_GE(low, -0.1f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high - low, 0.3f);
}

}  // namespace
