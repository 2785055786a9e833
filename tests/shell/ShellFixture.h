/*
 * Gives shell and service tests a common start: registered scenes, a record of level loads and a
 * way to write a save. A save file exists only once a test calls SaveLevel. A derived fixture with
 * a SetUp of its own has to call this one too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/BootSceneContent.h"
#include "game/flow/GameContext.h"
#include "persistence/SaveDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/SceneManager.h"
#include "platform/files/ScopedDataDirectory.h"

namespace testing_support {

// A fresh data directory, a save file holding `savedLevel`, and the boot scene registered under
// a test name, with stand-in level scenes that count their loads.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr const char* BootName = "BootUnderTest";

    void SetUp() override {
        platform::SceneManager::RegisterScene(BootName, [](platform::Scene& scene) {
            content::BuildBootScene(scene, std::make_shared<game::GameContext>());
        });
        for (int level = 0; level <= 10; ++level) {
            const std::string name = "InGameLevel" + std::to_string(level);
            // `name` is captured by copy because it ends with the loop pass. `this` is captured as
            // well, so these scenes may be loaded only while the fixture lives.
            platform::SceneManager::RegisterScene(
                name, [this, name](platform::Scene&) { loads.push_back(name); });
        }
    }
    // Keeps a platform chosen by one test from reaching the next.
    void TearDown() override { platform::Application::SetPlatformOverride(std::nullopt); }

    // Works in an engine that ends on return, so what remains is the file. Call it before the
    // test's own engine starts.
    void SaveLevel(int level) {
        platform::Engine engine;
        platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
        persistence::SaveDataManager::SaveData()->StageLevel = level;
        persistence::SaveDataManager::Save();
    }

    ScopedDataDirectory data;
    std::vector<std::string> loads;
};

}  // namespace testing_support
