#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// AES with a 256-bit key in CBC mode with PKCS#7 padding. Both directions answer nullopt instead
// of throwing: a key that is not 32 bytes, a vector that is not 16 bytes, and on decryption a
// ciphertext that is empty or not a whole number of blocks, or whose padding is wrong (which is
// also what a wrong key usually gives).
class Aes256Cbc {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    static std::optional<std::vector<uint8_t>> Encrypt(std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv,
                                                       std::span<const uint8_t> plaintext);
    static std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv,
                                                       std::span<const uint8_t> ciphertext);
};

}  // namespace platform
