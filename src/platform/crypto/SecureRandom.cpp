#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace platform {

std::string SecureRandom::Characters(std::string_view alphabet, std::size_t count) {
    if (alphabet.empty() || alphabet.size() > 256) {
        throw std::invalid_argument("SecureRandom::Characters: alphabet must hold 1 to 256 chars");
    }
    // Rejection sampling: a byte is used only below the largest multiple of the alphabet size
    // that fits in a byte, so the remainder is uniform over the alphabet.
    const unsigned size = static_cast<unsigned>(alphabet.size());
    const unsigned limit = 256 - 256 % size;
    std::string text;
    text.reserve(count);
    std::array<uint8_t, 64> pool{};
    while (text.size() < count) {
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) {
            throw std::runtime_error("SecureRandom::Characters: the random source failed");
        }
        for (const uint8_t byte : pool) {
            if (byte < limit && text.size() < count) {
                text.push_back(alphabet[byte % size]);
            }
        }
    }
    return text;
}

}  // namespace platform
