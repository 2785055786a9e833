#include "persistence/SaveDataManager.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "persistence/SaveFileCodec.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/KivFilePathUtility.h"

namespace persistence {
namespace {

constexpr const char* kTypeName = "SaveDataManager";

SaveFileCodec::ELayout LayoutOf(bool encrypted) {
    return encrypted ? SaveFileCodec::ELayout::Encrypted : SaveFileCodec::ELayout::Plain;
}

}  // namespace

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
    const SaveFileCodec::Result<std::string> content =
        SaveFileCodec::Encode(*_currentSaveData, LayoutOf(EnableEncrypt));
    if (!content || SavePath.empty() || !KeepUnreadableFile() ||
        !platform::FileSystem::WriteFileAtomically(SavePath, content.value)) {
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
        record = SaveFileCodec::Decode(in, LayoutOf(EnableEncrypt)).value;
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

}  // namespace persistence
