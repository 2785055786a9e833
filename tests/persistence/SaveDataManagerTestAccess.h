#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "persistence/SaveDataManager.h"

namespace persistence {

// The manager's private file operations, for tests that build or take apart save files.
class SaveDataManagerTestAccess {
public:
    static std::string_view EncryptKey() { return SaveDataManager::EncryptKey(); }
    static const std::string& SavePath() { return SaveDataManager::SavePath; }
    static std::optional<std::string> DecryptAesBase64(std::string_view base64,
                                                       std::string_view iv) {
        return SaveDataManager::DecryptAesBase64(base64, iv);
    }
    static std::optional<std::string> CreateFileContent(const SaveData& record) {
        return SaveDataManager::CreateFileContent(record);
    }
    static std::unique_ptr<SaveData> ReadFileContent(std::string_view content) {
        std::istringstream in{std::string(content)};
        return SaveDataManager::ReadFileContent(in);
    }
};

}  // namespace persistence
