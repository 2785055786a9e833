/*
 * Checks which buttons the level select scene makes, their captions and what a press starts. The
 * fixture registers the real scene content beside the recording level scenes of ShellFixture, and
 * a harness loads it, steps frames and taps buttons by object path. The last test does without
 * both and builds the component by hand from prefabs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/LevelSelectSceneContent.h"
#include "game/flow/GameContext.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Label.h"
#include "services/KivSceneManager.h"
#include "shell/LevelSelectScene.h"
#include "shell/ShellFixture.h"
#include "support/SceneHarness.h"

namespace {

using platform::Engine;
using platform::GameObject;

class LevelSelect : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A new GameContext is made each time the scene is built, so no context carries over from
        // one load to the next.
        platform::SceneManager::RegisterScene(
            content::LevelSelectSceneName, [](platform::Scene& scene) {
                content::BuildLevelSelectScene(scene, std::make_shared<game::GameContext>());
            });
    }

    // The level buttons, in creation order.
    static std::vector<GameObject*> Buttons() {
        std::vector<GameObject*> buttons;
        // A missing path gives an empty list, so a test fails on its comparison rather than on a
        // null pointer.
        if (GameObject* levels = testing_support::SceneHarness::Find(LevelsPath)) {
            for (platform::Transform* child : levels->transform().Children()) {
                buttons.push_back(&child->gameObject());
            }
        }
        return buttons;
    }
    // The button must have a Label on itself or below it, as the result is used without a check.
    static std::string Caption(GameObject* button) {
        return button->GetComponentInChildren<platform::Label>()->Text();
    }

    static constexpr const char* LevelsPath = "Canvas/SafeArea/Levels";
    testing_support::SceneHarness harness;
};

TEST_F(LevelSelect, ShowsTwelveButtonsFromLevel0ToLevel10AndLevel1000) {
    harness.LoadScene(content::LevelSelectSceneName);
    harness.Step();
    std::vector<std::string> captions;
    for (GameObject* button : Buttons()) {
        captions.push_back(Caption(button));
    }
    // Levels 0 to 10 make eleven buttons; the separate Level1000 comes last and makes twelve.
    EXPECT_EQ(captions, (std::vector<std::string>{"Level0", "Level1", "Level2", "Level3", "Level4",
                                                  "Level5", "Level6", "Level7", "Level8", "Level9",
                                                  "Level10", "Level1000"}));
}

TEST_F(LevelSelect, PressingLevel5StartsItInMemoryEvenWhenItIsTheSceneShown) {
    harness.LoadScene(content::LevelSelectSceneName);
    harness.Step();
    // Leaves InGameLevel5 as the scene the manager remembers. The return below goes past the
    // manager, so the name stays, and an unforced load of level 5 would complete without loading
    // anything. The press must load it all the same.
    services::KivSceneManager::LoadScene("InGameLevel5", true, nullptr);
    harness.Step();
    harness.LoadScene(content::LevelSelectSceneName);  // back, by the engine
    harness.Step();
    // Forgets the load made in preparation, so that only the press can fill the list.
    loads.clear();

    harness.Tap(std::string(LevelsPath) + "/Level5");
    harness.Step();
    EXPECT_EQ(loads, (std::vector<std::string>{"InGameLevel5"}));
    EXPECT_EQ(persistence::SaveDataManager::SaveData()->StageLevel, 5);
    EXPECT_FALSE(std::filesystem::exists(data.File("svf.sv"))) << "chosen in memory only";
}

TEST(LevelSelectAlone, ZeroOrdinaryButtonsLeavesTheLevel1000ButtonAlone) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    const platform::Prefab base("Button", [] {
        GameObject* button = GameObject::Create("Button");
        button->AddComponent<platform::Label>()->SetText("template");
        return button;
    });
    // The builder captures `base` and `root` by reference, so both must still exist when
    // Instantiate runs it.
    const platform::Prefab select("Select", [&] {
        GameObject* holder = GameObject::Create("Select");
        holder->AddComponent<shell::LevelSelectScene>()->Configure(
            {.base = base, .root = &root->transform(), .buttonNum = 0});
        return holder;
    });
    platform::Instantiate(select);
    // No frame is run: the button is there as soon as Instantiate returns, and its caption has
    // replaced "template".
    ASSERT_EQ(root->transform().ChildCount(), 1u);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<platform::Label>()->Text(),
              "Level1000");
}

}  // namespace
