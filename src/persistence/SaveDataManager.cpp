#include "persistence/SaveDataManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KivFilePathUtility.h"

#ifndef STORMRUNNER_SAVE_KEY
#error "STORMRUNNER_SAVE_KEY (the save-file key) must be defined by the build"
#endif

namespace persistence {
namespace {

constexpr const char* kTypeName = "SaveDataManager";

constexpr std::string_view kKey = STORMRUNNER_SAVE_KEY;
static_assert(kKey.size() == platform::Aes256Cbc::KeySize, "the save-file key has 32 characters");

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void AppendInt32(std::string& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
}

// Reads fields from the front of a stream, refusing any length that is more than what is left, so
// a damaged length field never causes an allocation larger than the file.
class FieldReader {
public:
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
        for (int i = 3; i >= 0; --i) {
            bits = (bits << 8) | static_cast<uint8_t>((*bytes)[static_cast<std::size_t>(i)]);
        }
        return static_cast<int32_t>(bits);
    }

    // A length in 7-bit groups, lowest first, high bit set on all but the last byte; at most
    // five bytes and never negative.
    std::optional<int32_t> Read7BitLength() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::optional<std::string> byte = ReadBytes(1);
            if (!byte) {
                return std::nullopt;
            }
            const auto bits = static_cast<uint8_t>((*byte)[0]);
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
        return ReadAvailable(std::min(count, static_cast<int64_t>(_left)));
    }

private:
    std::optional<std::string> ReadAvailable(int64_t count) {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        if (!_in.read(bytes.data(), static_cast<std::streamsize>(count))) {
            return std::nullopt;
        }
        _left -= static_cast<uint64_t>(count);
        return bytes;
    }

    std::istream& _in;
    uint64_t _left = 0;
};

}  // namespace

std::string_view SaveDataManager::EncryptKey() {
    return kKey;
}

persistence::SaveData* SaveDataManager::SaveData() {
    SaveDataManager* instance = Instance();
    return instance != nullptr ? instance->_currentSaveData.get() : nullptr;
}

void SaveDataManager::Initialize() {
    const std::optional<std::string> directory = platform::KivFilePathUtility::internalFilesPath();
    // Without a directory there is no path: loading finds no file, saving fails and says so.
    SavePath = directory ? *directory + "/svf" + std::string(SavePathExtension) : std::string();
    if (SaveDataManager* instance = Instance()) {
        // A save that a crash cut short left its unfinished copy; the file itself is whole.
        if (!SavePath.empty()) {
            platform::AtomicFileWriter::RemoveLeftover(SavePath);
        }
        instance->ExecLoad(SavePath);
        instance->UpdateSaveData();
    }
}

void SaveDataManager::Save() {
    if (SaveDataManager* instance = Instance()) {
        instance->ExecSave();
    }
}

void SaveDataManager::DeleteSaveData() {
    if (SaveDataManager* instance = Instance()) {
        instance->_currentSaveData = std::make_unique<persistence::SaveData>();
    }
}

void SaveDataManager::SetEnableEncrypt(bool enabled) {
    EnableEncrypt = enabled;
}

void SaveDataManager::UpdateSaveData() {
    const int32_t stored = _currentSaveData->SaveDataVersion;
    if (stored == CurrentSaveDataVersion) {
        return;
    }
    platform::Log::Info(
        "[{0}]SaveDataVersion({1}) != CurrentSaveDataVersion({2}) なのでセーブデータを初期化します",
        kTypeName, stored, CurrentSaveDataVersion);
    _currentSaveData = std::make_unique<persistence::SaveData>();
    _currentSaveData->SaveDataVersion = CurrentSaveDataVersion;
}

bool SaveDataManager::ExecSave() {
    if (!_currentSaveData) {
        platform::Log::Error("[{0}]_currentSaveData is null", kTypeName);
        return false;
    }
    const std::optional<std::string> content = CreateFileContent(*_currentSaveData);
    if (!content || SavePath.empty() || !KeepUnreadableFile() ||
        !platform::FileSystem::WriteFileAtomically(SavePath, *content)) {
        platform::Log::Error("savedata file write failed.");
        return false;
    }
    return true;
}

bool SaveDataManager::KeepUnreadableFile() {
    if (!_unreadableFileLoaded) {
        return true;
    }
    std::error_code error;
    if (!platform::FileSystem::MoveAside(SavePath, UnreadableFileLabel, KeptUnreadableFileCount) &&
        std::filesystem::symlink_status(SavePath, error).type() !=
            std::filesystem::file_type::not_found) {
        return false;  // replacing it now would destroy what it holds
    }
    _unreadableFileLoaded = false;
    return true;
}

void SaveDataManager::ExecLoad(const std::string& path) {
    _unreadableFileLoaded = false;
    std::error_code error;
    const std::filesystem::file_status status =
        path.empty() ? std::filesystem::file_status(std::filesystem::file_type::not_found)
                     : std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        _currentSaveData = std::make_unique<persistence::SaveData>();
        return;
    }
    // A file that is there but cannot be read at all (rights, a directory in its place) is
    // worth a word before the defaults take over; content that does not decode is not.
    std::unique_ptr<persistence::SaveData> record;
    std::string problem;
    if (error) {
        problem = error.message();
    } else if (status.type() != std::filesystem::file_type::regular) {
        problem = status.type() == std::filesystem::file_type::directory ? "it is a directory"
                                                                         : "it is not a file";
    } else if (std::ifstream in(path, std::ios::binary); in) {
        record = ReadFileContent(in);
    } else {
        problem = std::strerror(errno);
    }
    if (!problem.empty()) {
        platform::Log::Warning("[{0}]cannot read the save file {1} ({2}); the defaults are used",
                               kTypeName, path, problem);
    }
    if (!record) {
        record = std::make_unique<persistence::SaveData>();
        _unreadableFileLoaded = true;
    }
    _currentSaveData = std::move(record);
}

std::optional<std::string> SaveDataManager::CreateFileContent(const persistence::SaveData& record) {
    const std::string json = record.ToJson();
    std::string content;
    if (!EnableEncrypt) {
        // The byte count in 7-bit groups, lowest first, then the text itself.
        auto length = static_cast<uint32_t>(json.size());
        while (length >= 0x80) {
            content.push_back(static_cast<char>((length & 0x7F) | 0x80));
            length >>= 7;
        }
        content.push_back(static_cast<char>(length));
        content += json;
        return content;
    }
    const std::optional<EncryptedText> encrypted = EncryptAesBase64(json);
    if (!encrypted) {
        return std::nullopt;
    }
    AppendInt32(content, static_cast<int32_t>(encrypted->iv.size()));
    content += encrypted->iv;
    AppendInt32(content, static_cast<int32_t>(encrypted->base64.size()));
    content += encrypted->base64;
    return content;
}

std::unique_ptr<persistence::SaveData> SaveDataManager::ReadFileContent(std::istream& in) {
    FieldReader reader(in);
    if (!EnableEncrypt) {
        const std::optional<int32_t> length = reader.Read7BitLength();
        const std::optional<std::string> json = length ? reader.ReadBytes(*length) : std::nullopt;
        return json && !json->empty() ? persistence::SaveData::FromJson(*json) : nullptr;
    }
    const std::optional<int32_t> ivLength = reader.ReadInt32();
    const std::optional<std::string> iv = ivLength ? reader.ReadUpTo(*ivLength) : std::nullopt;
    const std::optional<int32_t> payloadLength = iv ? reader.ReadInt32() : std::nullopt;
    const std::optional<std::string> payload =
        payloadLength ? reader.ReadUpTo(*payloadLength) : std::nullopt;
    if (!payload) {
        return nullptr;
    }
    const std::optional<std::string> json = DecryptAesBase64(*payload, *iv);
    return json && !json->empty() ? persistence::SaveData::FromJson(*json) : nullptr;
}

std::optional<SaveDataManager::EncryptedText> SaveDataManager::EncryptAesBase64(
    std::string_view json) {
    std::optional<EncryptedBytes> encrypted = EncryptAes(Bytes(json));
    if (!encrypted) {
        return std::nullopt;
    }
    return EncryptedText{std::move(encrypted->iv), platform::Base64::Encode(encrypted->ciphertext)};
}

std::optional<std::string> SaveDataManager::DecryptAesBase64(std::string_view base64,
                                                             std::string_view iv) {
    const std::optional<std::vector<uint8_t>> ciphertext = platform::Base64::Decode(base64);
    if (!ciphertext) {
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> plaintext = DecryptAes(*ciphertext, iv);
    if (!plaintext) {
        return std::nullopt;
    }
    std::string_view text(reinterpret_cast<const char*>(plaintext->data()), plaintext->size());
    const std::size_t first = text.find_first_not_of('\0');
    if (first == std::string_view::npos) {
        return std::string();
    }
    text = text.substr(first, text.find_last_not_of('\0') - first + 1);
    return std::string(text);
}

std::optional<SaveDataManager::EncryptedBytes> SaveDataManager::EncryptAes(
    std::span<const uint8_t> bytes) {
    std::string iv;
    try {
        iv = CreatePassword(EncryptPasswordCount);
    } catch (const std::runtime_error&) {
        return std::nullopt;  // no random source: the save fails and says so
    }
    std::optional<std::vector<uint8_t>> ciphertext =
        platform::Aes256Cbc::Encrypt(Bytes(EncryptKey()), Bytes(iv), bytes);
    if (!ciphertext) {
        return std::nullopt;
    }
    return EncryptedBytes{std::move(iv), std::move(*ciphertext)};
}

std::optional<std::vector<uint8_t>> SaveDataManager::DecryptAes(std::span<const uint8_t> bytes,
                                                                std::string_view iv) {
    return platform::Aes256Cbc::Decrypt(Bytes(EncryptKey()), Bytes(iv), bytes);
}

std::string SaveDataManager::CreatePassword(int32_t count) {
    return platform::SecureRandom::Characters(
        PasswordChars.substr(0, static_cast<std::size_t>(PasswordCharsLength)),
        static_cast<std::size_t>(std::max(count, 0)));
}

}  // namespace persistence
