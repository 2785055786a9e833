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
#include "toolkit/KivSingletonComponent.h"

namespace persistence {

// Owns the current SaveData for the whole run and keeps it in one file, svf.sv in the internal
// files directory. The static operations act on the live instance and do nothing (or answer
// null) without one.
//
// File layout, encrypted (the default), integers 32-bit little-endian:
//   N (always 16) | N-character initialisation vector | M | M bytes of Base64 of the ciphertext
// with AES-256-CBC/PKCS#7 over the record's JSON text, under the build's key and that vector.
// Bytes after the payload are ignored. The plain layout is the JSON text behind its byte count
// in 7-bit groups, lowest first.
//
// A save replaces the file as a whole (AtomicFileWriter), so an interrupted save leaves the old
// file, and the unfinished copy it leaves is removed at the next start. A file that exists but
// cannot be read into a record gives a default record (with a warning when it cannot be read at
// all), and is moved aside when the first save is about to replace it, to
// svf.sv.unreadable-<its modification time> (FileSystem::MoveAside); the newest five such
// copies are kept.
class SaveDataManager final : public toolkit::KivSingletonComponent<SaveDataManager> {
public:
    static constexpr int32_t CurrentSaveDataVersion = 0;

    // The current record; null before Initialize and without a live instance. Valid until the
    // record is replaced (Initialize, a version reset, DeleteSaveData): read it again rather
    // than keeping it across frames.
    static persistence::SaveData* SaveData();

    // Once at system start: builds the save path, then (with a live instance) loads the file, or
    // makes a default record, and resets a record whose version is not the current one.
    static void Initialize();
    // Writes the current record to the file; a failure is logged.
    static void Save();
    // Replaces the current record with a default one, without writing or removing the file.
    static void DeleteSaveData();

    // Selects the encrypted layout (true, the default) or the plain one for saving and loading.
    static void SetEnableEncrypt(bool enabled);

private:
    friend class SaveDataManagerTestAccess;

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
    static constexpr std::string_view SavePathExtension = ".sv";
    static constexpr std::string_view UnreadableFileLabel = "unreadable";
    static constexpr int KeptUnreadableFileCount = 5;

    // The AES key: the 32 characters of the build setting STORMRUNNER_SAVE_KEY.
    static std::string_view EncryptKey();

    void UpdateSaveData();
    bool ExecSave();
    void ExecLoad(const std::string& path);
    // Moves an unreadable file that was loaded out of the way of the next save; false when it is
    // still in the way.
    bool KeepUnreadableFile();

    // The whole file for `record` in the selected layout; nullopt when encryption fails.
    static std::optional<std::string> CreateFileContent(const persistence::SaveData& record);
    // The record that a file's content holds in the selected layout, or null. Reads only what
    // the layout asks for, never past the end of `in`.
    static std::unique_ptr<persistence::SaveData> ReadFileContent(std::istream& in);

    static std::optional<EncryptedText> EncryptAesBase64(std::string_view json);
    static std::optional<std::string> DecryptAesBase64(std::string_view base64,
                                                       std::string_view iv);
    static std::optional<EncryptedBytes> EncryptAes(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> DecryptAes(std::span<const uint8_t> bytes,
                                                          std::string_view iv);
    static std::string CreatePassword(int32_t count);

    // Empty until Initialize; then the internal files directory followed by "/svf" and ".sv".
    static inline std::string SavePath;
    static inline bool EnableEncrypt = true;

    std::unique_ptr<persistence::SaveData> _currentSaveData;
    bool _unreadableFileLoaded = false;
};

}  // namespace persistence
