#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelSelectSceneContent.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/KivSceneManager.h"
#include "shell/LevelSelectScene.h"
#include "shell/ShellFixture.h"

namespace {

using platform::Engine;
using platform::GameObject;

class LevelSelect : public testing_support::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::SceneManager::RegisterScene(content::LevelSelectSceneName,
                                              content::BuildLevelSelectScene);
        engine.GetModule<platform::RenderSystem>().SetScreenSize(1080, 1920);
    }

    // The level buttons, in creation order.
    static std::vector<GameObject*> Buttons() {
        std::vector<GameObject*> buttons;
        for (GameObject* root : platform::World::Current().Roots()) {
            if (platform::Transform* levels = root->transform().Find("SafeArea/Levels")) {
                for (platform::Transform* child : levels->Children()) {
                    buttons.push_back(&child->gameObject());
                }
            }
        }
        return buttons;
    }
    static std::string Caption(GameObject* button) {
        return button->GetComponentInChildren<platform::Label>()->Text();
    }
    // A mouse click at the centre of the button captioned `caption`.
    void Tap(const std::string& caption) {
        for (GameObject* button : Buttons()) {
            if (Caption(button) != caption) {
                continue;
            }
            const auto* rect = button->GetComponent<platform::RectTransform>();
            const platform::Vector3 centre =
                rect->transform().TransformPoint({rect->GetRect().Center(), 0.0f});
            auto& input = engine.GetModule<platform::InputSystem>();
            input.InjectMouseButton(platform::MouseButton::Left, true, {centre.x, centre.y});
            engine.RunFrames(1);
            input.InjectMouseButton(platform::MouseButton::Left, false, {centre.x, centre.y});
            engine.RunFrames(1);
            return;
        }
        FAIL() << "no button " << caption;
    }

    Engine engine;
};

TEST_F(LevelSelect, ShowsTwelveButtonsFromLevel0ToLevel10AndLevel1000) {
    platform::SceneManager::LoadScene(content::LevelSelectSceneName);
    engine.RunFrames(2);
    std::vector<std::string> captions;
    for (GameObject* button : Buttons()) {
        captions.push_back(Caption(button));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Level0", "Level1", "Level2", "Level3", "Level4",
                                                  "Level5", "Level6", "Level7", "Level8", "Level9",
                                                  "Level10", "Level1000"}));
}

TEST_F(LevelSelect, PressingLevel5StartsItInMemoryEvenWhenItIsTheSceneShown) {
    platform::SceneManager::LoadScene(content::LevelSelectSceneName);
    engine.RunFrames(2);
    shell::KivSceneManager::LoadScene("InGameLevel5", true, nullptr);
    engine.RunFrames(1);
    platform::SceneManager::LoadScene(content::LevelSelectSceneName);  // back, by the engine
    engine.RunFrames(2);
    loads.clear();

    Tap("Level5");
    engine.RunFrames(1);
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
    const platform::Prefab select("Select", [&] {
        GameObject* holder = GameObject::Create("Select");
        holder->AddComponent<shell::LevelSelectScene>()->Configure(
            {.base = base, .root = &root->transform(), .buttonNum = 0});
        return holder;
    });
    platform::Instantiate(select);
    ASSERT_EQ(root->transform().ChildCount(), 1u);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<platform::Label>()->Text(),
              "Level1000");
}

}  // namespace
