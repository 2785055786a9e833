// The in-game canvas run headless: its animators carry the states and parameters the game
// relies on, and its controls answer taps the way a player expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGameCanvasLevel.h"
#include "audio/KivSoundManager.h"
#include "game/screens/AttackButtonView.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/GameSettingView.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/UIManager.h"
#include "persistence/SaveDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Prefab.h"
#include "platform/files/ScopedDataDirectory.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/SubscriptionScope.h"
#include "ui/TouchInput.h"
#include "ui/UIButton.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Builds the whole canvas in the constructor, so each test starts from a canvas that has already
// run two frames on a 1080 by 1920 screen. Tests reach elements by their path below the canvas,
// and act either on a view directly or through injected mouse input.
class InGameCanvas : public ::testing::Test {
protected:
    InGameCanvas() {
        engine.GetModule<platform::RenderSystem>().SetScreenSize(1080, 1920);
        // The save comes before the canvas because the presenters read it while the hub
        // initialises them.
        GameObject::Create("Save")->AddComponent<persistence::SaveDataManager>();
        persistence::SaveDataManager::Initialize();
        GameObject::Create("Sound")->AddComponent<audio::KivSoundManager>();
        manager = ui_test::InstantiateInGameCanvas();
        canvas = &manager->gameObject();
        engine.RunFrames(2);
    }

    // Never returns null: a wrong path is recorded as a failure and the canvas itself stands in,
    // so callers can dereference the result and the test runs on to its other checks.
    GameObject* Find(const std::string& path) const {
        platform::Transform* found = canvas->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? &found->gameObject() : canvas;
    }
    platform::Animator* AnimatorOf(const std::string& path) const {
        return Find(path)->GetComponent<platform::Animator>();
    }
    // A tap at the centre of an element, as the player's finger would make it.
    void TapOn(const std::string& path) {
        const GameObject* element = Find(path);
        const auto* rect = element->GetComponent<platform::RectTransform>();
        // The centre is taken in the element's own units and then transformed, so the tap lands
        // where the element stands at this moment, even if an animation has moved it.
        const platform::Vector3 at =
            element->transform().TransformPoint({rect->GetRect().Center(), 0.0f});
        Tap({at.x, at.y});
    }
    // Press and release are injected with a frame between them, so that the input is seen going
    // down and then up. A tap therefore moves the game on by two frames, which counts towards any
    // animation under way.
    void Tap(Vector2 at) {
        auto& input = engine.GetModule<platform::InputSystem>();
        input.InjectMouseButton(platform::MouseButton::Left, true, at);
        engine.RunFrames(1);
        input.InjectMouseButton(platform::MouseButton::Left, false, at);
        engine.RunFrames(1);
    }

    // Declared first, so it is already capturing when the engine is created and the constructor's
    // body runs. Members are destroyed in reverse order: the subscriptions go before the engine,
    // and the engine before the data directory and this capture.
    platform::LogCapture built;  // what building and starting the canvas logged
    testing_support::ScopedDataDirectory data;
    platform::Engine engine;
    testing_support::SubscriptionScope subs;
    GameObject* canvas = nullptr;
    game::UIManager* manager = nullptr;
};

// States and parameters are looked up by name, so renaming one in the canvas's content shows up
// here with the path and the name. An empty list means that nothing of that kind is checked for
// that animator.
TEST_F(InGameCanvas, EveryAnimatorHasTheStatesAndParametersTheGameUses) {
    const struct {
        const char* path;
        std::vector<const char*> states;
        std::vector<const char*> parameters;
    } expected[] = {
        {"Hud/WaitGameStart", {}, {"IsReady"}},
        {"ClearPanel", {"In", "Loop", "Hide"}, {"IsIn", "IsInButton"}},
        {"GameOverPanel", {"In", "Loop", "Hide"}, {"IsIn", "IsInButton"}},
        {"SettingsPanel", {"In", "Loop", "Hide"}, {"IsIn"}},
        {"CounterLayer/Coin", {"AddCoin"}, {}},
        {"Hud/AttackButtons/Thunder", {}, {"IsSelect"}},
        {"Hud/AttackButtons/Meteor", {}, {"IsSelect"}},
        {"Hud/SettingsButton", {}, {"IsPointerDown"}},
        {"Hud/RetryButton", {}, {"IsPointerDown"}},
        {"ClearPanel/SafeArea/Card/ButtonSlot/Button", {}, {"IsPointerDown"}},
        {"GameOverPanel/SafeArea/Card/ButtonSlot/Button", {}, {"IsPointerDown"}},
        {"SettingsPanel/Root/SafeArea/Card/Close", {}, {"IsPointerDown"}},
    };
    for (const auto& e : expected) {
        const platform::Animator* animator = AnimatorOf(e.path);
        ASSERT_NE(animator, nullptr) << e.path;
        const auto& controller = *animator->Controller();
        for (const char* state : e.states) {
            // Layer 0 is the one searched; a negative index means there is no such state.
            EXPECT_GE(controller.FindState(0, state), 0) << e.path << " " << state;
        }
        for (const char* parameter : e.parameters) {
            EXPECT_GE(controller.FindParameter(parameter), 0) << e.path << " " << parameter;
        }
    }
    EXPECT_TRUE(AnimatorOf("Hud/WaitGameStart")->GetBool("IsReady")) << "pulsing from the start";
    // Every clip found what it animates, every presenter was there.
    EXPECT_EQ(built.Texts(platform::LogLevel::Warning), std::vector<std::string>{});
    // Comparing with an empty list, rather than checking a count, makes a failure print the
    // messages themselves.
    EXPECT_EQ(built.Texts(platform::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(AnimatorOf("Hud/WaitGameStart")->GetCurrentStateInfo().name, "Ready");
}

// Follows the panel through its two stages. Show brings it in and the loop observer fires; the
// button stays dead to taps until SetInButton has been called and its 30 frames have passed. The
// same tap is made before and after, so the one click counted must come from the second.
TEST_F(InGameCanvas, TheClearPanelLoopsAfterIsInAndItsButtonTakesTapsOnlyOnceRevealed) {
    game::ClearResultView* view = manager->ClearResultViewPresenter()->View();
    int loops = 0;
    int clicks = 0;
    view->OnLoopStateObserver().Subscribe(subs, [&](game::ClearResultView*) { ++loops; });
    view->NextButton()->OnClickButtonObserver().Subscribe(subs, [&](ui::UIButton*) { ++clicks; });
    view->Show();
    engine.RunFrames(60);
    // Exactly one: after 60 frames the observer has fired on reaching the loop, and has not fired
    // again while looping.
    EXPECT_EQ(loops, 1);
    TapOn("ClearPanel/SafeArea/Card/ButtonSlot/Button");
    EXPECT_EQ(clicks, 0) << "the next button is not there yet";
    view->SetInButton();
    engine.RunFrames(30);
    TapOn("ClearPanel/SafeArea/Card/ButtonSlot/Button");
    EXPECT_EQ(clicks, 1);
}

// Walks through opening, switching the music off and closing, with real taps throughout, so a
// button that is covered or not wired up fails here as well.
TEST_F(InGameCanvas, TheSettingsPanelOpensFromItsButtonAndCloses) {
    game::GameSettingView* view = manager->GameSettingViewPresenter()->View();
    GameObject* root = Find("SettingsPanel/Root");
    EXPECT_FALSE(root->ActiveSelf());
    TapOn("Hud/SettingsButton");
    // Time for the opening animation to finish; the checks below expect the animator to have moved
    // on to Loop.
    engine.RunFrames(40);
    EXPECT_TRUE(view->IsShow());
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(AnimatorOf("SettingsPanel")->GetCurrentStateInfo().name, "Loop");

    // A fresh capture, begun once the panel is open, so that the exact comparison below sees just
    // the messages that the switch's tap causes.
    platform::LogCapture log;
    TapOn("SettingsPanel/Root/SafeArea/Card/MUSIC/Switch");
    EXPECT_FALSE(persistence::SaveDataManager::SaveData()->IsEnableBGM);
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              std::vector<std::string>{
                  "[GameSettingViewPresenter]SaveDataManager.SaveData.IsEnableBGM set:[False]"});
    EXPECT_TRUE(Find("SettingsPanel/Root/SafeArea/Card/MUSIC/Switch/Off")->ActiveSelf());

    TapOn("SettingsPanel/Root/SafeArea/Card/Close");
    // The view counts as closed right after the tap, while its root is checked 30 frames later,
    // once the hiding animation has had time to run.
    EXPECT_FALSE(view->IsShow());
    engine.RunFrames(30);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(built.Texts(platform::LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(InGameCanvas, TapsOnTheWorldReachTheTouchSurfaceButNotThoseOnButtons) {
    std::vector<ui::TouchInputParam::EEventType> kinds;
    manager->TouchInput()->TouchInputObserver().Subscribe(subs, [&](const ui::TouchInputParam& p) {
        // Updates are left out because their number depends on how many frames the finger stays
        // down; a press and a release give one event each.
        if (p.EventType != ui::TouchInputParam::EEventType::Update) {
            kinds.push_back(p.EventType);
        }
    });
    Tap({540.0f, 1100.0f});
    EXPECT_EQ(kinds.size(), 2u) << "down and up on the world";
    kinds.clear();
    // The other half of the rule: the button takes this tap, so the touch surface hears nothing,
    // and the selection moves to index 1, the meteor.
    TapOn("Hud/AttackButtons/Meteor");
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(manager->AttackButtonViewPresenter()->View()->GetSelectButtonIndex(), 1);
}

}  // namespace
