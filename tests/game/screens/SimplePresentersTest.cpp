/*
 * Drives the small in-game views and their presenters, from formatted times to a whole level UI. A
 * presenter gets its view through Configure, reads the save when Initialize is called with the UI
 * manager, and reacts to play through the streams passed to SubscribeGameEvents. Most tests make
 * these calls themselves and publish the game start from a subject of their own. The last one
 * wakes a scene hub instead and checks that the hub and the manager reach each presenter.
 */
#include <gtest/gtest.h>

#include "InGameUiFixture.h"
#include "game/flow/InGameScene.h"
#include "game/screens/AttackButtonViewPresenter.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/ClearResultViewPresenter.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/GameOverResultView.h"
#include "game/screens/GameOverResultViewPresenter.h"
#include "game/screens/GameSettingView.h"
#include "game/screens/GameSettingViewPresenter.h"
#include "game/screens/LevelView.h"
#include "game/screens/LevelViewPresenter.h"
#include "game/screens/RetryViewPresenter.h"
#include "game/screens/TimerView.h"
#include "game/screens/TimerViewPresenter.h"
#include "game/screens/UIManager.h"
#include "game/screens/WaitGameStartView.h"
#include "game/screens/WaitGameStartViewPresenter.h"
#include "platform/rx/Subject.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIButton.h"

namespace {

using platform::GameObject;
using ui_test::AddLabel;

// Zero and negative times both count as no time and give the dashed placeholder. 3725.5 s is 1 h
// (3600) + 2 min (120) + 5.5 s, written as 01:02:05.50 with hundredths.
TEST(TimerView, WritesCaptionAndTimerStringAndSkipsAMissingLabel) {
    platform::Engine engine;
    platform::Label* current = AddLabel("Current");
    platform::Label* best = AddLabel("Best");
    auto* view = GameObject::Create("Timer")->AddComponent<game::TimerView>();
    view->Configure({.currentTimeText = current, .bestTimeText = best});
    const struct {
        float time;
        const char* text;
    } cases[] = {{0.0f, "--:--:--.--"}, {-5.0f, "--:--:--.--"}, {3725.5f, "01:02:05.50"}};
    for (const auto& c : cases) {
        view->SetCurrentTime(c.time);
        view->SetBestTime(c.time);
        EXPECT_EQ(current->Text(), std::string("TIME\n") + c.text);
        EXPECT_EQ(best->Text(), std::string("BEST TIME\n") + c.text);
    }
    // This view is never configured, so both of its label pointers are still empty when the
    // setters run.
    auto* bare = GameObject::Create("Bare")->AddComponent<game::TimerView>();
    bare->SetCurrentTime(1.0f);  // no label: nothing happens
    bare->SetBestTime(1.0f);
}

// The two views that play hides, driven by a game-start stream of the test's own.
class StartHiding : public ui_test::InGameUiFixture {
protected:
    // Each presenter sits on an object of its own, apart from its view. Hiding a view therefore
    // leaves its presenter active, and destroying a presenter leaves the view in place. The level
    // view gets no label here; tests that read the text add one.
    StartHiding() {
        prompt = GameObject::Create("Prompt")->AddComponent<game::WaitGameStartView>();
        promptPresenter =
            GameObject::Create("PromptP")->AddComponent<game::WaitGameStartViewPresenter>();
        promptPresenter->Configure({.view = prompt});
        level = GameObject::Create("Level")->AddComponent<game::LevelView>();
        levelPresenter = GameObject::Create("LevelP")->AddComponent<game::LevelViewPresenter>();
        levelPresenter->Configure({.view = level});
        manager = GameObject::Create("UI")->AddComponent<game::UIManager>();
        manager->Configure(
            {.waitGameStartViewPresenter = promptPresenter, .levelViewPresenter = levelPresenter});
    }

    // The tests publish a null manager through this subject, so the start handlers have to work
    // without using the argument.
    platform::Subject<game::GameManager*> start;
    game::WaitGameStartView* prompt = nullptr;
    game::WaitGameStartViewPresenter* promptPresenter = nullptr;
    game::LevelView* level = nullptr;
    game::LevelViewPresenter* levelPresenter = nullptr;
    game::UIManager* manager = nullptr;
};

// Initialize reads the save again at each call, so the second round replaces LEVEL3 with LEVEL12.
// The stored number appears unchanged, with no offset, padding or space.
TEST_F(StartHiding, TheLevelLabelShowsTheSavedLevelAsStored) {
    platform::Label* label = AddLabel("LevelText", &level->transform());
    level->Configure({.levelText = label});
    for (const int stored : {3, 12}) {
        Save().StageLevel = stored;
        levelPresenter->Initialize(*manager);
        EXPECT_EQ(label->Text(), "LEVEL" + std::to_string(stored));
    }
}

TEST_F(StartHiding, PromptAndLabelHideAtGameStartAndNothingShowsThemAgain) {
    // The label is left out: the presenter still hides its view.
    promptPresenter->Initialize(*manager);
    levelPresenter->Initialize(*manager);
    // Only the start stream is set; the presenters under test need no other event.
    const game::GameEvents events{.onGameStart = &start};
    promptPresenter->SubscribeGameEvents(events);
    levelPresenter->SubscribeGameEvents(events);
    EXPECT_TRUE(prompt->gameObject().ActiveSelf());
    EXPECT_TRUE(level->gameObject().ActiveSelf());

    // The subject calls its subscribers inside OnNext, so both views are already hidden before a
    // frame has run.
    start.OnNext(nullptr);
    EXPECT_FALSE(prompt->gameObject().ActiveSelf());
    EXPECT_FALSE(level->gameObject().ActiveSelf());
    start.OnNext(nullptr);  // published again: still hidden
    // The extra frames show that no per-frame work switches the views back on.
    engine.RunFrames(2);
    EXPECT_FALSE(prompt->gameObject().ActiveSelf());
    EXPECT_FALSE(level->gameObject().ActiveSelf());
}

// The frame after Destroy lets the removal be carried out before the start is published. A prompt
// that is still visible then proves that the subscription ended with the presenter.
TEST_F(StartHiding, APresenterListensOnlyWhileItLives) {
    promptPresenter->SubscribeGameEvents({.onGameStart = &start});
    platform::Destroy(&promptPresenter->gameObject());
    engine.RunFrames(1);
    start.OnNext(nullptr);
    EXPECT_TRUE(prompt->gameObject().ActiveSelf());
}

// The whole UI of a level behind a hub that has only the UI manager.
TEST_F(StartHiding, TheHubInitialisesEveryPresenterWithItselfAndTheSave) {
    // Both values have to be in the save before the hub wakes, because the presenters copy them
    // into the labels while they are being initialised.
    Save().StageLevel = 7;
    Save().Coin.SetValue(42);
    platform::Label* levelText = AddLabel("LevelText", &level->transform());
    level->Configure({.levelText = levelText});
    platform::Label* coinText = AddLabel("CoinText");
    auto* coin = GameObject::Create("Coin")->AddComponent<game::CoinView>();
    coin->Configure({.coinNumText = coinText});
    auto* coinPresenter = GameObject::Create("CoinP")->AddComponent<game::CoinViewPresenter>();
    coinPresenter->Configure({.view = coin});
    auto* clear = GameObject::Create("Clear")->AddComponent<game::ClearResultView>();
    auto* clearPresenter =
        GameObject::Create("ClearP")->AddComponent<game::ClearResultViewPresenter>();
    clearPresenter->Configure({.view = clear});
    auto* over = GameObject::Create("Over")->AddComponent<game::GameOverResultView>();
    auto* overPresenter =
        GameObject::Create("OverP")->AddComponent<game::GameOverResultViewPresenter>();
    overPresenter->Configure({.view = over});
    // The timer, retry, setting and attack presenters get no view, so initialising them also
    // covers presenters with nothing to show.
    auto* timerPresenter = GameObject::Create("TimerP")->AddComponent<game::TimerViewPresenter>();
    auto* retryPresenter = GameObject::Create("RetryP")->AddComponent<game::RetryViewPresenter>();
    auto* settingPresenter =
        GameObject::Create("SettingP")->AddComponent<game::GameSettingViewPresenter>();
    auto* attackPresenter =
        GameObject::Create("AttackP")->AddComponent<game::AttackButtonViewPresenter>();
    // The manager already holds the fixture's two presenters; they are listed again here because
    // this call passes a complete new set of settings.
    manager->Configure({.waitGameStartViewPresenter = promptPresenter,
                        .timerViewPresenter = timerPresenter,
                        .coinViewPresenter = coinPresenter,
                        .clearResultViewPresenter = clearPresenter,
                        .gameOverResultViewPresenter = overPresenter,
                        .levelViewPresenter = levelPresenter,
                        .gameSettingViewPresenter = settingPresenter,
                        .retryViewPresenter = retryPresenter,
                        .attackButtonViewPresenter = attackPresenter});

    // The hub's object is off while the component is added and configured, so that when it wakes
    // it already finds its UI manager. The other managers stay unset.
    GameObject* hubObject = GameObject::Create("Hub");
    hubObject->SetActive(false);  // wakes once configured
    auto* hub = hubObject->AddComponent<game::InGameScene>();
    game::InGameScene::Settings managers;
    managers.uiManager = manager;
    hub->Configure(managers);
    hubObject->SetActive(true);

    // No frame runs between waking the hub and these checks: the whole initialisation happens
    // inside SetActive(true).
    EXPECT_EQ(manager->Scene(), hub);
    // The element type is spelled out because the pointers belong to different presenter classes,
    // and a plain braced list would not deduce a common base. The object name in the message tells
    // which presenter failed.
    for (const game::UIPresenter* presenter : std::initializer_list<const game::UIPresenter*>{
             promptPresenter, timerPresenter, coinPresenter, clearPresenter, overPresenter,
             levelPresenter, settingPresenter, retryPresenter, attackPresenter}) {
        EXPECT_EQ(presenter->Scene(), hub) << presenter->gameObject().Name();
        EXPECT_EQ(presenter->UIManager(), manager);
    }
    EXPECT_EQ(levelText->Text(), "LEVEL7");
    EXPECT_EQ(coinText->Text(), "42");
    // Initialising hides both result panels, while the prompt waits for a game start, which this
    // test never publishes.
    EXPECT_FALSE(clear->gameObject().ActiveSelf());
    EXPECT_FALSE(over->gameObject().ActiveSelf());
    EXPECT_TRUE(prompt->gameObject().ActiveSelf());
}

}  // namespace
