#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveData.h"

namespace persistence {

// The bytes of the save file and the record they hold, in either of the file's two layouts.
//
// Encrypted layout (the game's), integers 32-bit little-endian:
//   N (always 16) | N-character initialisation vector | M | M bytes of Base64 of the ciphertext
// with AES-256-CBC/PKCS#7 over the record's JSON text, under the build's key and that vector; a
// fresh vector for every encoding. A field that the end of the file cuts short yields the bytes
// that are there; bytes after the payload are ignored.
// Plain layout: the JSON text behind its byte count in 7-bit groups, lowest first.
//
// Nothing here logs or throws: every failure comes back as the first check that did not pass.
class SaveFileCodec final {
public:
    enum class ELayout : int32_t { Encrypted, Plain };

    enum class EError : int32_t {
        None,
        NoRandomSource,    // encoding: no initialisation vector could be drawn
        EncryptionFailed,  // encoding: the cipher refused (it does only without a whole key)
        BadLength,         // a length field missing, negative, too wide or (plain) past the end
        NotBase64,         // the payload is not strict Base64
        NotDecrypted,      // another key or vector, a damaged ciphertext, a vector not 16 bytes
        EmptyText,         // the text holds nothing, or NUL characters only
        NotARecord,        // the text does not parse into a record (SaveData::FromJson)
    };

    // A value, or the check that failed (the value is then empty).
    template <class T>
    struct Result {
        T value{};
        EError error = EError::None;

        explicit operator bool() const { return error == EError::None; }
    };

    // The whole file for `record`.
    static Result<std::string> Encode(const SaveData& record, ELayout layout);
    // The record a file holds. Reads only what the layout asks for, never past the end of `in`,
    // and never allocates more than the file holds, whatever its length fields say.
    static Result<std::unique_ptr<SaveData>> Decode(std::istream& in, ELayout layout);
    static Result<std::unique_ptr<SaveData>> Decode(std::string_view content, ELayout layout);

    // The same two steps for any text in place of a record's JSON text: the file that holds
    // `text`, and the text a file holds (without the NUL characters around it).
    static Result<std::string> EncodeText(std::string_view text, ELayout layout);
    static Result<std::string> DecodeText(std::string_view content, ELayout layout);

private:
    friend class SaveFileCodecTestAccess;

    struct EncryptedText {
        std::string iv;
        std::string base64;
    };
    struct EncryptedBytes {
        std::string iv;
        std::vector<uint8_t> ciphertext;
    };

    static constexpr int32_t EncryptPasswordCount = 16;
    static constexpr std::string_view PasswordChars =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int32_t PasswordCharsLength = static_cast<int32_t>(PasswordChars.size());

    // The AES key: the 32 characters of the build setting STORMRUNNER_SAVE_KEY.
    static std::string_view EncryptKey();

    static Result<std::string> ReadText(std::istream& in, ELayout layout);

    static Result<EncryptedText> EncryptAesBase64(std::string_view json);
    static Result<std::string> DecryptAesBase64(std::string_view base64, std::string_view iv);
    static Result<EncryptedBytes> EncryptAes(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> DecryptAes(std::span<const uint8_t> bytes,
                                                          std::string_view iv);
    static std::string CreatePassword(int32_t count);
};

}  // namespace persistence
