/*
 * Checks when KivSceneManager loads a scene, when it calls the completion callback and which name
 * it remembers. The fixture supplies level scenes that record their loads and a manager that stays
 * across them. Frames are run by hand, so a callback made inside LoadScene can be told from one
 * made a frame later.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "services/KivSceneManager.h"
#include "shell/ShellFixture.h"

namespace {

using platform::Engine;
using services::KivSceneManager;

class SceneManagerShell : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::GameObject* object = platform::GameObject::Create("Scenes");
        object->AddComponent<KivSceneManager>();
        // Keeps the manager alive across the scene loads that the tests request.
        platform::DontDestroyOnLoad(object);
    }
    Engine engine;
};

TEST_F(SceneManagerShell, RemembersNothingBeforeItsFirstLoad) {
    EXPECT_EQ(KivSceneManager::GetCurrentSceneName(), "");
}

TEST_F(SceneManagerShell, ForcedLoadsReloadAndCompleteOneFrameLater) {
    int completions = 0;
    KivSceneManager::LoadScene("InGameLevel2", true, [&] { ++completions; });
    EXPECT_EQ(KivSceneManager::GetCurrentSceneName(), "InGameLevel2");
    engine.RunFrames(1);
    EXPECT_EQ(loads, (std::vector<std::string>{"InGameLevel2"}));
    EXPECT_EQ(completions, 1);

    // Forced, so the name being current already does not stop a second load.
    KivSceneManager::LoadScene("InGameLevel2", true, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    engine.RunFrames(1);
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(completions, 2);
}

TEST_F(SceneManagerShell, AnUnforcedLoadOfTheCurrentSceneCompletesAtOnceWithoutReloading) {
    KivSceneManager::LoadScene("InGameLevel2", false, nullptr);
    engine.RunFrames(2);
    int completions = 0;
    // Unforced and already current: the callback runs inside the call, and the frames after it add
    // no load.
    KivSceneManager::LoadScene("InGameLevel2", false, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    engine.RunFrames(2);
    EXPECT_EQ(loads.size(), 1u);
    KivSceneManager::LoadScene("InGameLevel3", false, nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(loads.back(), "InGameLevel3");
}

TEST(SceneManagerShellAlone, WithoutAManagerNothingLoadsAndNothingCompletes) {
    Engine engine;
    platform::LogCapture log;
    bool completed = false;
    // The static call finds no manager here, so it logs and drops the request, callback included.
    KivSceneManager::LoadScene("Anything", true, [&] { completed = true; });
    engine.RunFrames(2);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains("services::KivSceneManageris nothing"));
}

}  // namespace
