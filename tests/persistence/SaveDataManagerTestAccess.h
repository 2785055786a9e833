#pragma once

#include <string>

#include "persistence/SaveDataManager.h"

namespace persistence {

// Where the manager keeps its file, for tests that check the path it built.
class SaveDataManagerTestAccess {
public:
    static const std::string& SavePath() { return SaveDataManager::SavePath; }
};

}  // namespace persistence
