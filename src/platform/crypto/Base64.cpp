#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return {};
    }
    // EVP_EncodeBlock writes unbroken groups of four and a terminating NUL, and takes an int.
    std::string text;
    std::size_t offset = 0;
    constexpr std::size_t chunk = 3 * 1024 * 1024;  // a multiple of 3 keeps the groups aligned
    while (offset < bytes.size()) {
        const std::size_t length = std::min(chunk, bytes.size() - offset);
        const std::size_t start = text.size();
        text.resize(start + 4 * ((length + 2) / 3) + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                            bytes.data() + offset, static_cast<int>(length));
        text.resize(start + static_cast<std::size_t>(written));
        offset += length;
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding whitespace and counts padding as zero bytes, so the text
    // is checked here and the padding taken off its result.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::vector<uint8_t>{};
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace platform
