#pragma once

// Shared pieces of the in-game UI tests: an engine with a save record in a fresh data directory,
// animators that only hold bool parameters, and labels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/ui/Label.h"

namespace ui_test {

// A controller without states: its animator just keeps the named bool parameters.
inline std::shared_ptr<const platform::AnimatorController> ParameterController(
    std::initializer_list<const char*> names) {
    std::vector<platform::AnimatorController::Parameter> parameters;
    for (const char* name : names) {
        parameters.push_back({name, false});
    }
    return std::make_shared<const platform::AnimatorController>(
        "Parameters", std::move(parameters), std::vector<platform::AnimatorController::Layer>{});
}

inline platform::Label* AddLabel(const std::string& name, platform::Transform* parent = nullptr) {
    return platform::GameObject::Create(name, parent)->AddComponent<platform::Label>();
}

// An engine and a save record (a new one, in a fresh data directory).
class InGameUiFixture : public ::testing::Test {
protected:
    InGameUiFixture() {
        platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
    }

    static persistence::SaveData& Save() { return *persistence::SaveDataManager::SaveData(); }
    // The record as the save file holds it now (it replaces the current one).
    static persistence::SaveData& Reloaded() {
        persistence::SaveDataManager::Initialize();
        return Save();
    }

    testing_support::ScopedDataDirectory data;
    platform::Engine engine;
};

}  // namespace ui_test
