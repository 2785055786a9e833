#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "SaveFileCodecTestAccess.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SaveFileCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ScopedDataDirectory.h"

namespace persistence::test_support {

inline std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A 32-bit signed integer as the file stores it, little-endian.
inline std::string Int32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
    return out;
}

// The Base64 payload of `plaintext` under `key` and `iv` (16 bytes each side of the cipher).
inline std::string Encrypt(std::string_view key, std::string_view iv, std::string_view plaintext) {
    const auto ciphertext = platform::Aes256Cbc::Encrypt(Bytes(key), Bytes(iv), Bytes(plaintext));
    EXPECT_TRUE(ciphertext.has_value());
    return ciphertext ? platform::Base64::Encode(*ciphertext) : std::string();
}

inline std::string GameKey() {
    return std::string(SaveFileCodecTestAccess::EncryptKey());
}

constexpr std::string_view kIv = "0123abcdWXYZ4567";
constexpr SaveFileCodec::ELayout kEncrypted = SaveFileCodec::ELayout::Encrypted;
constexpr SaveFileCodec::ELayout kPlain = SaveFileCodec::ELayout::Plain;

// A file in the encrypted layout: both fields behind their lengths.
inline std::string EncryptedFile(std::string_view iv, std::string_view payload) {
    return Int32(static_cast<int32_t>(iv.size())) + std::string(iv) +
           Int32(static_cast<int32_t>(payload.size())) + std::string(payload);
}

// The game's own encryption of `json` under vector kIv.
inline std::string GameFile(std::string_view json) {
    return EncryptedFile(kIv, Encrypt(GameKey(), kIv, json));
}

// An engine with a live SaveDataManager over a fresh internal files directory.
class SaveFileFixture : public ::testing::Test {
protected:
    void TearDown() override { SaveDataManager::SetEnableEncrypt(true); }

    std::string SaveFilePath() const { return _directory.File("svf.sv"); }
    // The newest copy of an unreadable save file that a save moved aside; while there is none,
    // where the save file would go now.
    std::string UnreadablePath() const {
        std::string newest;
        for (const auto& entry : std::filesystem::directory_iterator(_directory.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("svf.sv.unreadable-") && entry.path().string() > newest) {
                newest = entry.path().string();
            }
        }
        if (newest.empty()) {
            newest = platform::FileSystem::AsidePath(SaveFilePath(), "unreadable");
        }
        return newest.empty() ? _directory.File("svf.sv.unreadable-none") : newest;
    }

    platform::Engine _engine;
    testing_support::ScopedDataDirectory _directory;
    SaveDataManager* _manager =
        platform::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
};

}  // namespace persistence::test_support
