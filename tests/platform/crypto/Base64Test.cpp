/*
 * Checks Base64 in its standard alphabet with padding, for short vectors, all byte values, a long
 * input and malformed text. Encode returns a string; Decode returns an optional, so an empty
 * result that is valid can be told from a refusal.
 */
#include "platform/crypto/Base64.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(CryptoBase64, EncodesTheStandardVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        // Three bytes become four characters. A remainder of one byte ends in two padding
        // characters and a remainder of two in one, as with f and fo.
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        // For the empty text this demands a value holding no bytes, not an empty optional.
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain));
    }
}

TEST(CryptoBase64, EveryByteValueRoundTripsThroughTheStandardAlphabet) {
    std::vector<uint8_t> all(256);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i < 256; ++i) {
        all[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    }
    const std::string text = Base64::Encode(all);
    // 256 bytes need 86 groups, the last one partly filled, which gives 344 characters.
    EXPECT_EQ(text.size(), 4u * ((256 + 2) / 3));
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(text.find_first_of("-_\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(CryptoBase64, LongInputHasNoLineBreaksAndRoundTrips) {
    // Longer than one internal encoding pass, and not a multiple of three.
    std::vector<uint8_t> bytes(3 * 1024 * 1024 + 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The term i / 251 keeps the pattern from repeating every 256 bytes, so blocks that are
        // swapped or encoded twice would show up in the comparison.
        bytes[i] = static_cast<uint8_t>(i * 31 + i / 251);
    }
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size(), 4 * ((bytes.size() + 2) / 3));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The size leaves a remainder of two bytes, so the text ends in padding. That padding may come
    // only at the very end, not after an inner pass.
    EXPECT_EQ(text.substr(text.size() - 1), "=");
    EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(CryptoBase64, RefusesAnythingButWholePaddedGroups) {
    const char* bad[] = {
        "Zg",         // cut-off group
        "Zg=",        // cut-off padding
        "Z===",       // three padding characters
        "====",       // padding only
        "Zg==Zm8=",   // padding inside the text
        "Zm=v",       // padding before the end
        "Zm9v\n",     // line break
        " Zm9v",      // leading blank
        "Zm9v Zm9v",  // blank inside
        "Zm9-",       // URL-safe alphabet
        "Zm9_",      "Zm9!",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Decoding is strict: blanks and line breaks are refused, not skipped, and missing padding
        // is not filled in.
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
}  // namespace platform
