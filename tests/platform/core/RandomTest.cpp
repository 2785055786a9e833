#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"

namespace {

using platform::Random;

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
        Random::Range(3, 7);
        ASSERT_EQ(Random::Range(-1.0f, 1.0f), first[static_cast<std::size_t>(i)]);
    }
}

TEST(Random, PerlinNoiseLiesAroundZeroToOneAndIsSmooth) {
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>(i) * 0.173f;
        const float value = platform::Mathf::PerlinNoise(x, x * 0.5f);
        low = std::min(low, value);
        high = std::max(high, value);
        EXPECT_NEAR(platform::Mathf::PerlinNoise(x + 0.001f, x * 0.5f), value, 0.01f);
    }
    EXPECT_GE(low, -0.1f);
    EXPECT_LE(high, 1.1f);
    EXPECT_GT(high - low, 0.3f);
}

}  // namespace
