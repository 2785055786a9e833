#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/'), '=' padding and no line breaks.
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Strict: the text must be whole groups of four alphabet characters, with one or two '='
    // allowed only at the very end. Anything else (whitespace, line breaks, other characters,
    // a cut-off group) gives nullopt.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform
