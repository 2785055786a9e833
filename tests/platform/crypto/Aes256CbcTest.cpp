/*
 * Checks AES-256 in CBC mode with PKCS#7 padding, against a published vector and by round trips.
 * Both directions return an optional, which is empty when the input is refused, so the tests check
 * that there is a value before they use it. Key and vector are passed in by the caller and do not
 * appear in the output, whose length depends on the input length alone.
 */
#include "platform/crypto/Aes256Cbc.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Reads two digits per byte. An odd last digit is dropped without notice, so the constants need an
// even number of digits.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::vector<uint8_t> Filled(std::size_t size, uint8_t value) {
    return std::vector<uint8_t>(size, value);
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt).
const std::vector<uint8_t> kNistKey =
    FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<uint8_t> kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const std::vector<uint8_t> kNistPlaintext = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::vector<uint8_t> kNistCiphertext = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(CryptoAes, MatchesTheStandardVectorAndAddsAWholePaddingBlock) {
    const auto ciphertext = Aes256Cbc::Encrypt(kNistKey, kNistIv, kNistPlaintext);
    ASSERT_TRUE(ciphertext.has_value());
    // Whole blocks of input get a whole block of PKCS#7 padding after them.
    ASSERT_EQ(ciphertext->size(), kNistCiphertext.size() + 16);
    // The published vector has no padding, so only the first 64 bytes are compared; the length
    // check above covers the extra block.
    EXPECT_EQ(std::vector<uint8_t>(ciphertext->begin(), ciphertext->begin() + 64), kNistCiphertext);

    const auto plaintext = Aes256Cbc::Decrypt(kNistKey, kNistIv, *ciphertext);
    ASSERT_TRUE(plaintext.has_value());
    EXPECT_EQ(*plaintext, kNistPlaintext);
}

TEST(CryptoAes, CiphertextLengthIsTheNextWholeBlockAndRoundTrips) {
    const auto key = Filled(32, 'k');
    const auto iv = Filled(16, 'v');
    // The lengths lie on both sides of a block boundary: 15 gives 16 bytes, 16 gives 32 and 151
    // gives 16 * (9 + 1) = 160. An empty input still gives one block, made of padding alone.
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 151u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> input(length);
        for (std::size_t i = 0; i < length; ++i) {
            input[i] = static_cast<uint8_t>(i * 7);
        }
        const auto ciphertext = Aes256Cbc::Encrypt(key, iv, input);
        ASSERT_TRUE(ciphertext.has_value());
        EXPECT_EQ(ciphertext->size(), 16 * (length / 16 + 1));
        // An optional without a value is unequal to any vector, so a refused decryption fails here
        // too, even for the empty input.
        EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, *ciphertext), input);
    }
}

TEST(CryptoAes, RefusesBadSizesAndBadPadding) {
    const auto key = Filled(32, 'k');
    const auto iv = Filled(16, 'v');
    // Two bytes fit in one block with 14 bytes of padding, so a change to the last byte affects
    // the block that holds the padding.
    const std::vector<uint8_t> plaintext = {'{', '}'};
    const auto ciphertext = Aes256Cbc::Encrypt(key, iv, plaintext);
    ASSERT_TRUE(ciphertext.has_value());

    EXPECT_FALSE(Aes256Cbc::Encrypt(Filled(31, 'k'), iv, plaintext));
    EXPECT_FALSE(Aes256Cbc::Encrypt(key, Filled(15, 'v'), plaintext));

    struct Case {
        const char* name;
        std::vector<uint8_t> key;
        std::vector<uint8_t> iv;
        std::vector<uint8_t> ciphertext;
    };
    // Leaves 15 bytes, which is not a whole number of blocks.
    std::vector<uint8_t> cutOff(ciphertext->begin(), ciphertext->end() - 1);
    std::vector<uint8_t> lastBlockChanged = *ciphertext;
    // Changing one ciphertext byte garbles the whole block when it is decrypted. The garbled text
    // is refused through its padding, and so is the result of another key. Garbled text can end in
    // valid padding by chance, so other fixed inputs here could change the outcome of these two
    // cases.
    lastBlockChanged.back() ^= 0x55;
    // Each case differs from a valid call in one argument, so a failure points to the check for
    // that argument.
    const Case cases[] = {
        {"key of 16 bytes", Filled(16, 'k'), iv, *ciphertext},
        {"vector of 17 bytes", key, Filled(17, 'v'), *ciphertext},
        {"empty ciphertext", key, iv, {}},
        {"not whole blocks", key, iv, cutOff},
        {"padding destroyed", key, iv, lastBlockChanged},
        {"another key", Filled(32, 'x'), iv, *ciphertext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Aes256Cbc::Decrypt(c.key, c.iv, c.ciphertext).has_value());
    }
}

}  // namespace
}  // namespace platform
