/*
 * Turns a record into the bytes of a save file and back. Encoding passes the record's JSON text to
 * EncodeText, which either puts a byte count in front or encrypts the text, encodes it as Base64
 * and frames vector and payload with lengths. Decoding takes the same stages in reverse: ReadText
 * pulls the fields through a FieldReader and undoes the encryption, then Decode parses the text.
 * Each stage hands the error of the one below it on unchanged, so a caller learns which check
 * stopped it. Nothing is kept between calls.
 */
#include "persistence/SaveFileCodec.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"

#ifndef STORMRUNNER_SAVE_KEY
#error "STORMRUNNER_SAVE_KEY (the save-file key) must be defined by the build"
#endif

namespace persistence {
namespace {

constexpr std::string_view kKey = STORMRUNNER_SAVE_KEY;
// A key of the wrong length stops the build here, instead of making encryption fail at run time.
static_assert(kKey.size() == platform::Aes256Cbc::KeySize, "the save-file key has 32 characters");

using EError = SaveFileCodec::EError;

// A view, not a copy: the text must stay alive and unchanged while the span is in use.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Shifting gives the lowest byte first whatever the byte order of the machine: 16 is written as
// the bytes 10 00 00 00 (hex). The unsigned copy keeps the sign out of the shifts.
void AppendInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

template <class T>
SaveFileCodec::Result<T> Failure(EError error) {
    return {.value = {}, .error = error};
}

// Reads fields from the front of a stream, refusing any length that is more than what is left, so
// a damaged length field never causes an allocation larger than the file.
class FieldReader {
public:
    // The stream must be seekable: its size is found by going to the end, and reading starts at
    // its beginning wherever it stood before. If seeking fails, `_left` stays 0 and fields of one
    // byte or more are refused.
    explicit FieldReader(std::istream& in) : _in(in) {
        _in.seekg(0, std::ios::end);
        const std::streamoff end = _in.tellg();
        _in.seekg(0, std::ios::beg);
        _left = _in && end > 0 ? static_cast<uint64_t>(end) : 0;
    }

    std::optional<int32_t> ReadInt32() {
        const std::optional<std::string> bytes = ReadBytes(4);
        if (!bytes) {
            return std::nullopt;
        }
        uint32_t bits = 0;
        // Goes from the last byte to the first, the reverse of AppendInt32. The cast to uint8_t
        // matters where char is signed: a byte of 0x80 or more would otherwise fill the higher
        // bits with ones.
        for (int i = 3; i >= 0; --i) {
            bits = (bits << 8) | static_cast<uint8_t>((*bytes)[static_cast<std::size_t>(i)]);
        }
        return static_cast<int32_t>(bits);
    }

    // A length in 7-bit groups, lowest first, high bit set on all but the last byte; at most
    // five bytes and never negative.
    std::optional<int32_t> Read7BitLength() {
        // For example the bytes AC 02 (hex): AC gives 0x2C = 44 and asks for another byte, 02
        // gives 2 << 7 = 256, and the length is 300.
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::optional<std::string> byte = ReadBytes(1);
            if (!byte) {
                return std::nullopt;
            }
            const auto bits = static_cast<uint8_t>((*byte)[0]);
            // The fifth byte has room for three bits below the sign bit. The test also refuses a
            // set continuation bit, so no sixth byte is asked for.
            if (shift == 28 && bits > 0x07) {
                return std::nullopt;  // more than 31 bits
            }
            value |= static_cast<uint32_t>(bits & 0x7F) << shift;
            if ((bits & 0x80) == 0) {
                return static_cast<int32_t>(value);
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> ReadBytes(int64_t count) {
        // Checked before anything is allocated. A count of 0 passes and gives an empty string,
        // which is not the same as no value.
        if (count < 0 || static_cast<uint64_t>(count) > _left) {
            return std::nullopt;
        }
        return ReadAvailable(count);
    }

    // Up to `count` bytes: a field cut short by the end of the file yields the bytes that are
    // there. Never more than the file holds is allocated, whatever the length field says.
    std::optional<std::string> ReadUpTo(int64_t count) {
        if (count < 0) {
            return std::nullopt;
        }
        // With 20 bytes left, a count of 1000 gives a 20-byte string. The caller is not told that
        // it is short, so a later check has to notice.
        return ReadAvailable(std::min(count, static_cast<int64_t>(_left)));
    }

private:
    // Expects a count from 0 to `_left`, which both callers ensure. `_left` goes down only after a
    // successful read, so it keeps matching the stream position.
    std::optional<std::string> ReadAvailable(int64_t count) {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        if (!_in.read(bytes.data(), static_cast<std::streamsize>(count))) {
            return std::nullopt;
        }
        _left -= static_cast<uint64_t>(count);
        return bytes;
    }

    std::istream& _in;
    // Bytes between the read position and the end of the stream.
    uint64_t _left = 0;
};

}  // namespace

std::string_view SaveFileCodec::EncryptKey() {
    return kKey;
}

SaveFileCodec::Result<std::string> SaveFileCodec::Encode(const SaveData& record, ELayout layout) {
    return EncodeText(record.ToJson(), layout);
}

SaveFileCodec::Result<std::unique_ptr<SaveData>> SaveFileCodec::Decode(std::istream& in,
                                                                       ELayout layout) {
    const Result<std::string> text = ReadText(in, layout);
    if (!text) {
        return Failure<std::unique_ptr<SaveData>>(text.error);
    }
    // Tested before parsing so that an empty text is told apart from a malformed one. An encrypted
    // text of NUL characters only also ends here, because DecryptAesBase64 strips them.
    if (text.value.empty()) {
        return Failure<std::unique_ptr<SaveData>>(EError::EmptyText);
    }
    std::unique_ptr<SaveData> record = SaveData::FromJson(text.value);
    if (!record) {
        return Failure<std::unique_ptr<SaveData>>(EError::NotARecord);
    }
    return {.value = std::move(record)};
}

SaveFileCodec::Result<std::unique_ptr<SaveData>> SaveFileCodec::Decode(std::string_view content,
                                                                       ELayout layout) {
    // The stream gets its own copy of the content, so both overloads share one way of reading.
    std::istringstream in{std::string(content)};
    return Decode(in, layout);
}

SaveFileCodec::Result<std::string> SaveFileCodec::EncodeText(std::string_view text,
                                                             ELayout layout) {
    std::string content;
    if (layout == ELayout::Plain) {
        // The byte count in 7-bit groups, lowest first, then the text itself.
        auto length = static_cast<uint32_t>(text.size());
        // Every byte but the last carries the high bit, which is what Read7BitLength stops on: 300
        // becomes AC 02 (hex), and an empty text still gets the single byte 00.
        while (length >= 0x80) {
            content.push_back(static_cast<char>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        content.push_back(static_cast<char>(length));
        content += text;
        return {.value = std::move(content)};
    }
    const Result<EncryptedText> encrypted = EncryptAesBase64(text);
    if (!encrypted) {
        return Failure<std::string>(encrypted.error);
    }
    // The vector is stored unencrypted beside the payload, because decryption needs it as well as
    // the key.
    AppendInt32(content, static_cast<int32_t>(encrypted.value.iv.size()));
    content += encrypted.value.iv;
    AppendInt32(content, static_cast<int32_t>(encrypted.value.base64.size()));
    content += encrypted.value.base64;
    return {.value = std::move(content)};
}

SaveFileCodec::Result<std::string> SaveFileCodec::DecodeText(std::string_view content,
                                                             ELayout layout) {
    std::istringstream in{std::string(content)};
    return ReadText(in, layout);
}

SaveFileCodec::Result<std::string> SaveFileCodec::ReadText(std::istream& in, ELayout layout) {
    FieldReader reader(in);
    if (layout == ELayout::Plain) {
        const std::optional<int32_t> length = reader.Read7BitLength();
        // ReadBytes rather than ReadUpTo: this layout has no later cipher check to notice a
        // shortened text, so the whole count must be there.
        std::optional<std::string> text = length ? reader.ReadBytes(*length) : std::nullopt;
        if (!text) {
            return Failure<std::string>(EError::BadLength);
        }
        return {.value = std::move(*text)};
    }
    const std::optional<int32_t> ivLength = reader.ReadInt32();
    // Each field is read only if the one before it was, so the single test of `payload` covers all
    // four. In a 60-byte file with a vector length of 1000, the vector takes the remaining 56
    // bytes, the payload length is then missing, and the result is BadLength.
    const std::optional<std::string> iv = ivLength ? reader.ReadUpTo(*ivLength) : std::nullopt;
    const std::optional<int32_t> payloadLength = iv ? reader.ReadInt32() : std::nullopt;
    const std::optional<std::string> payload =
        payloadLength ? reader.ReadUpTo(*payloadLength) : std::nullopt;
    if (!payload) {
        return Failure<std::string>(EError::BadLength);
    }
    return DecryptAesBase64(*payload, *iv);
}

SaveFileCodec::Result<SaveFileCodec::EncryptedText> SaveFileCodec::EncryptAesBase64(
    std::string_view json) {
    Result<EncryptedBytes> encrypted = EncryptAes(Bytes(json));
    if (!encrypted) {
        return Failure<EncryptedText>(encrypted.error);
    }
    return {.value = {.iv = std::move(encrypted.value.iv),
                      .base64 = platform::Base64::Encode(encrypted.value.ciphertext)}};
}

SaveFileCodec::Result<std::string> SaveFileCodec::DecryptAesBase64(std::string_view base64,
                                                                   std::string_view iv) {
    const std::optional<std::vector<uint8_t>> ciphertext = platform::Base64::Decode(base64);
    if (!ciphertext) {
        return Failure<std::string>(EError::NotBase64);
    }
    const std::optional<std::vector<uint8_t>> plaintext = DecryptAes(*ciphertext, iv);
    if (!plaintext) {
        return Failure<std::string>(EError::NotDecrypted);
    }
    std::string_view text(reinterpret_cast<const char*>(plaintext->data()), plaintext->size());
    // Strips NUL characters at both ends and keeps those inside the text: two NULs, "{}" and one
    // NUL give first = 2, last = 3 and a length of 2.
    const std::size_t first = text.find_first_not_of('\0');
    if (first == std::string_view::npos) {
        // Counts as success with an empty text; Decode is what turns it into EmptyText.
        return {};
    }
    text = text.substr(first, text.find_last_not_of('\0') - first + 1);
    return {.value = std::string(text)};
}

SaveFileCodec::Result<SaveFileCodec::EncryptedBytes> SaveFileCodec::EncryptAes(
    std::span<const uint8_t> bytes) {
    std::string iv;
    // Drawing the vector can throw, and the exception becomes an error value here so that callers
    // need no handler of their own.
    try {
        iv = CreatePassword(EncryptPasswordCount);
    } catch (const std::runtime_error&) {
        return Failure<EncryptedBytes>(EError::NoRandomSource);
    }
    // The characters of `iv` serve directly as the vector's bytes. The cipher must run before `iv`
    // is moved into the result below.
    std::optional<std::vector<uint8_t>> ciphertext =
        platform::Aes256Cbc::Encrypt(Bytes(EncryptKey()), Bytes(iv), bytes);
    if (!ciphertext) {
        return Failure<EncryptedBytes>(EError::EncryptionFailed);
    }
    return {.value = {.iv = std::move(iv), .ciphertext = std::move(*ciphertext)}};
}

std::optional<std::vector<uint8_t>> SaveFileCodec::DecryptAes(std::span<const uint8_t> bytes,
                                                              std::string_view iv) {
    return platform::Aes256Cbc::Decrypt(Bytes(EncryptKey()), Bytes(iv), bytes);
}

// A negative count is raised to 0; cast to size_t as it stands, it would become an enormous
// length.
std::string SaveFileCodec::CreatePassword(int32_t count) {
    return platform::SecureRandom::Characters(
        PasswordChars.substr(0, static_cast<std::size_t>(PasswordCharsLength)),
        static_cast<std::size_t>(std::max(count, 0)));
}

}  // namespace persistence
