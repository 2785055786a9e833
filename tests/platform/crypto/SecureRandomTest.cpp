#include "platform/crypto/SecureRandom.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr std::string_view kAlphanumeric =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(CryptoSecureRandom, DrawsTheRequestedCountFromTheAlphabetOnly) {
    for (const std::size_t count : {0u, 1u, 16u, 1000u}) {
        SCOPED_TRACE(count);
        const std::string text = SecureRandom::Characters(kAlphanumeric, count);
        EXPECT_EQ(text.size(), count);
        EXPECT_EQ(text.find_first_not_of(kAlphanumeric), std::string::npos);
    }
    EXPECT_EQ(SecureRandom::Characters("x", 5), "xxxxx");
    EXPECT_NE(SecureRandom::Characters(kAlphanumeric, 16),
              SecureRandom::Characters(kAlphanumeric, 16));
}

TEST(CryptoSecureRandom, EveryCharacterIsEquallyLikely) {
    // Taking a byte modulo 62 would give the first eight characters 5/256 of the draws instead
    // of 1/62 (about 5000 of 256000 instead of 4129). The bounds lie ten standard deviations
    // (about 64) from the expected count, so only such a bias fails this, not chance.
    constexpr std::size_t kDraws = 256000;
    const std::string text = SecureRandom::Characters(kAlphanumeric, kDraws);
    std::map<char, std::size_t> counts;
    for (const char c : text) {
        ++counts[c];
    }
    ASSERT_EQ(counts.size(), kAlphanumeric.size());
    const double expected = static_cast<double>(kDraws) / static_cast<double>(kAlphanumeric.size());
    for (const auto& [character, count] : counts) {
        SCOPED_TRACE(character);
        EXPECT_NEAR(static_cast<double>(count), expected, 640.0);
    }
}

TEST(CryptoSecureRandom, RefusesAnAlphabetThatAByteCannotIndex) {
    EXPECT_THROW(SecureRandom::Characters("", 4), std::invalid_argument);
    EXPECT_THROW(SecureRandom::Characters(std::string(257, 'a'), 4), std::invalid_argument);
    EXPECT_EQ(SecureRandom::Characters(std::string(256, 'a'), 4), "aaaa");
}

}  // namespace
}  // namespace platform
