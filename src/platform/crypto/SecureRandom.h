#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Draws from the operating system's cryptographic random source (through OpenSSL), for values
// that must not be predictable; gameplay draws use the seeded Random instead.
class SecureRandom {
public:
    // `count` characters, each one of `alphabet` with equal probability. The alphabet holds 1 to
    // 256 characters (std::invalid_argument otherwise). Throws std::runtime_error when the random
    // source fails, which it does only when the system cannot seed it.
    static std::string Characters(std::string_view alphabet, std::size_t count);
};

}  // namespace platform
