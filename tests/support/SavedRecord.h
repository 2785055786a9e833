#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace testing_support {

// Hands `use` the save record of the current data directory, loaded the way the game loads it
// at start, and returns what `use` returns: for tests that read what a run of the game left.
template <typename Use>
auto WithSavedRecord(Use&& use) {
    platform::Engine engine;
    platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
    persistence::SaveDataManager::Initialize();
    return use(*persistence::SaveDataManager::SaveData());
}

// Loads the record as above, lets `edit` change it and saves it: what the next run will find.
template <typename Edit>
void EditSavedRecord(Edit&& edit) {
    WithSavedRecord([&edit](persistence::SaveData& record) {
        edit(record);
        persistence::SaveDataManager::Save();
    });
}

}  // namespace testing_support
