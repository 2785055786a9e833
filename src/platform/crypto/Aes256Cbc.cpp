#include "platform/crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One pass of EVP over the whole input. PKCS#7 padding is EVP's default for block ciphers, so
// encryption adds one to sixteen bytes and decryption checks and removes them.
std::optional<std::vector<uint8_t>> Run(bool encrypt, std::span<const uint8_t> key,
                                        std::span<const uint8_t> iv,
                                        std::span<const uint8_t> input) {
    if (key.size() != Aes256Cbc::KeySize || iv.size() != Aes256Cbc::BlockSize ||
        input.size() > static_cast<std::size_t>(INT_MAX) - Aes256Cbc::BlockSize) {
        return std::nullopt;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                      iv.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::vector<uint8_t> output(input.size() + Aes256Cbc::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

}  // namespace

std::optional<std::vector<uint8_t>> Aes256Cbc::Encrypt(std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv,
                                                       std::span<const uint8_t> plaintext) {
    return Run(true, key, iv, plaintext);
}

std::optional<std::vector<uint8_t>> Aes256Cbc::Decrypt(std::span<const uint8_t> key,
                                                       std::span<const uint8_t> iv,
                                                       std::span<const uint8_t> ciphertext) {
    // EVP reports a missing final block only at the end; refuse what cannot be CBC output early.
    if (ciphertext.empty() || ciphertext.size() % BlockSize != 0) {
        return std::nullopt;
    }
    return Run(false, key, iv, ciphertext);
}

}  // namespace platform
