/*
 * Keeps the current save record in memory and moves it to and from one file. Initialize fixes the
 * path, loads, then replaces a record of another version; Save encodes the record and writes it
 * atomically. Loading leaves the save file where it is: one that cannot be used is only noted in
 * _keepLoadedFileAs, and the next save moves it aside before writing. Initialize has to run before
 * Save, since it sets both the path and the record.
 */
#include "persistence/SaveDataManager.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "persistence/SaveFileCodec.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KivFilePathUtility.h"

namespace persistence {
namespace {

constexpr const char* kTypeName = "SaveDataManager";

SaveFileCodec::ELayout LayoutOf(bool encrypted) {
    return encrypted ? SaveFileCodec::ELayout::Encrypted : SaveFileCodec::ELayout::Plain;
}

}  // namespace

// The pointer holds only until Initialize or DeleteSaveData replaces the record.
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
        // ExecLoad leaves a record on every path, which UpdateSaveData relies on when it reads the
        // version.
        instance->UpdateSaveData();
    }
}

void SaveDataManager::Save() {
    if (SaveDataManager* instance = Instance()) {
        instance->_lastSaveFailed = !instance->ExecSave();
        // Remembered so that LastSaveFailed reports on the manager that saved last; the destructor
        // clears it before it can dangle.
        LastSaver = instance;
    }
}

bool SaveDataManager::LastSaveFailed() {
    return LastSaver != nullptr && LastSaver->_lastSaveFailed;
}

SaveDataManager::~SaveDataManager() {
    if (LastSaver == this) {
        LastSaver = nullptr;
    }
}

void SaveDataManager::DeleteSaveData() {
    if (SaveDataManager* instance = Instance()) {
        // Only memory changes; the file keeps its content until the next Save.
        instance->_currentSaveData = std::make_unique<persistence::SaveData>();
    }
}

void SaveDataManager::SetEnableEncrypt(bool enabled) {
    // Read at each load and save, so it has to be set before Initialize for the first load to use
    // it.
    EnableEncrypt = enabled;
}

void SaveDataManager::UpdateSaveData() {
    const int32_t stored = _currentSaveData->SaveDataVersion;
    // Older and newer versions are treated alike: no field is carried over.
    if (stored == CurrentSaveDataVersion) {
        return;
    }
    platform::Log::Info(
        "[{0}]SaveDataVersion({1}) != CurrentSaveDataVersion({2}) なのでセーブデータを初期化します",
        kTypeName, stored, CurrentSaveDataVersion);
    _currentSaveData = std::make_unique<persistence::SaveData>();
    _currentSaveData->SaveDataVersion = CurrentSaveDataVersion;
    // The file may come from a newer build and hold real progress: it is kept, not overwritten.
    _keepLoadedFileAs = OtherVersionFileLabel;
}

bool SaveDataManager::ExecSave() {
    if (!_currentSaveData) {
        platform::Log::Error("[{0}]_currentSaveData is null", kTypeName);
        return false;
    }
    const SaveFileCodec::Result<std::string> content =
        SaveFileCodec::Encode(*_currentSaveData, LayoutOf(EnableEncrypt));
    // The checks run left to right, so the old file is moved aside only once there is encoded
    // content and a path to write it to.
    if (!content || SavePath.empty() || !KeepLoadedFile() ||
        !platform::FileSystem::WriteFileAtomically(SavePath, content.value)) {
        platform::Log::Error("savedata file write failed.");
        return false;
    }
    return true;
}

bool SaveDataManager::KeepLoadedFile() {
    if (_keepLoadedFileAs.empty()) {
        return true;
    }
    // When nothing was moved, the path itself is checked. No file there means nothing to protect
    // and the save goes on; anything else, even a failed check or a link without a target, stops
    // it.
    if (const std::optional<std::string> kept =
            platform::FileSystem::MoveAside(SavePath, _keepLoadedFileAs, KeptFileCount)) {
        platform::Log::Warning(_keepLoadedFileAs == UnreadableFileLabel
                                   ? "[{0}]the save file could not be read and is kept as {1}"
                                   : "[{0}]the save file of another version is kept as {1}",
                               kTypeName, *kept);
    } else if (std::error_code error; std::filesystem::symlink_status(SavePath, error).type() !=
                                      std::filesystem::file_type::not_found) {
        platform::Log::Warning(
            "[{0}]the save file {1} cannot be moved aside, so it is not replaced", kTypeName,
            SavePath);
        return false;  // replacing it now would destroy what it holds
    }
    // Cleared so that later saves replace the file just written instead of moving it aside; after
    // a refusal the label stays and the next save tries again.
    _keepLoadedFileAs = {};
    return true;
}

void SaveDataManager::ExecLoad(const std::string& path) {
    _keepLoadedFileAs = {};
    if (path.empty()) {
        _currentSaveData = std::make_unique<persistence::SaveData>();
        return;
    }
    const platform::BoundedFileReader::Result file =
        platform::BoundedFileReader::Read(path, MaxFileBytes);
    if (file.problem == platform::FileProblem::Missing) {
        _currentSaveData = std::make_unique<persistence::SaveData>();
        return;
    }
    // A file that is there but cannot be read at all (rights, a directory in its place, far too
    // large) is worth a word before the defaults take over; content that does not decode is not.
    if (!file) {
        platform::Log::Warning("[{0}]cannot read the save file {1} ({2}); the defaults are used",
                               kTypeName, path, file.reason);
    }
    std::unique_ptr<persistence::SaveData> record =
        file ? SaveFileCodec::Decode(file.bytes, LayoutOf(EnableEncrypt)).value : nullptr;
    if (!record) {
        record = std::make_unique<persistence::SaveData>();
        // Nothing is moved yet; the label makes the next save keep the file first.
        _keepLoadedFileAs = UnreadableFileLabel;
    }
    _currentSaveData = std::move(record);
}

}  // namespace persistence
