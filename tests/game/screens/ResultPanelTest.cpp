/*
 * Checks the clear and game-over result panels, both on animators running the panel animation and
 * on views with no animator at all. Show activates the panel and raises the bool IsIn; once the
 * animator enters its Loop state, the view publishes itself through OnLoopStateObserver, and the
 * tests collect what it sends in a vector. The animator moves only when the engine runs, so frames
 * have to pass between a call and a check on a state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InGameUiFixture.h"
#include "content/animation/PanelAnimation.h"
#include "game/screens/ClearResultCoinView.h"
#include "game/screens/ClearResultView.h"
#include "game/screens/GameOverResultView.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::Animator;
using platform::GameObject;

// A clear panel whose animator runs the panel animation the game's canvas uses.
class ClearPanel : public ::testing::Test {
protected:
    // The child is called Next because buttonPath gives the animation that path. The subscription
    // is made before the panel is switched off, so even the first loop after Show is recorded.
    ClearPanel() {
        GameObject* panel = GameObject::Create("ClearPanel");
        GameObject::Create("Next", &panel->transform());
        content::PanelAnimation::Settings look;
        look.buttonPath = "Next";
        animator = panel->AddComponent<Animator>(content::PanelAnimation::Controller(look));
        coinText = ui_test::AddLabel("Reward", &panel->transform());
        auto* coinView = coinText->gameObject().AddComponent<game::ClearResultCoinView>();
        coinView->Configure({.coinText = coinText});
        view = panel->AddComponent<game::ClearResultView>();
        view->Configure({.animator = animator, .coinView = coinView});
        view->OnLoopStateObserver().Subscribe(
            subs, [this](game::ClearResultView* v) { loops.push_back(v); });
        panel->SetActive(false);  // as the presenter leaves it at level start
    }

    // The engine comes first so that it exists before the constructor creates objects, and is
    // destroyed last, after subs.
    platform::Engine engine;
    testing_support::SubscriptionScope subs;
    Animator* animator = nullptr;
    platform::Label* coinText = nullptr;
    game::ClearResultView* view = nullptr;
    std::vector<game::ClearResultView*> loops;
};

TEST_F(ClearPanel, TheRewardHasALeadingPlus) {
    view->SetCoinNumText(0);
    EXPECT_EQ(coinText->Text(), "+0");
    view->SetCoinNumText(250);
    EXPECT_EQ(coinText->Text(), "+250");
}

TEST_F(ClearPanel, ShowActivatesAndLoopsHideOnlyClearsIsIn) {
    view->Show();
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_TRUE(animator->GetBool("IsIn"));
    // Sixty default frames make one second, well past the entry, so Loop has been running for a
    // while. The vector still holds one entry: staying in Loop publishes nothing more.
    engine.RunFrames(60);  // the entry takes 0.4 s
    EXPECT_EQ(loops, std::vector<game::ClearResultView*>{view});
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Loop");

    // Hide lowers the bool and leaves the object active even a second later.
    view->Hide();
    engine.RunFrames(60);
    EXPECT_TRUE(view->gameObject().ActiveSelf());
    EXPECT_FALSE(animator->GetBool("IsIn"));
}

TEST_F(ClearPanel, EveryEntryIntoLoopIsPublishedAndTheButtonComesOnSetInButton) {
    view->Show();
    engine.RunFrames(60);
    // The animator has to leave Loop before it can enter it again, so a full second passes after
    // Hide. The two Shows then give two entries.
    view->Hide();
    engine.RunFrames(60);
    view->Show();
    engine.RunFrames(60);
    EXPECT_EQ(loops.size(), 2u);
    // The button has its own state on layer 1, which two complete panel entries have not moved.
    EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "ButtonHidden");
    view->SetInButton();
    engine.RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "ButtonIn");
}

TEST(ResultPanels, WithoutAnimatorsShowStillActivatesAndNothingFails) {
    platform::Engine engine;
    auto* clear = GameObject::Create("Clear")->AddComponent<game::ClearResultView>();
    auto* over = GameObject::Create("Over")->AddComponent<game::GameOverResultView>();
    clear->Configure({});
    over->Configure({});
    // Both views are handled through their shared base class. Each panel is switched off first
    // because objects are created active; otherwise the last check would pass without Show doing
    // anything.
    for (game::ResultPanelView* panel :
         {static_cast<game::ResultPanelView*>(clear), static_cast<game::ResultPanelView*>(over)}) {
        panel->gameObject().SetActive(false);
        panel->Show();
        panel->SetInButton();
        panel->Hide();
        EXPECT_TRUE(panel->gameObject().ActiveSelf());
    }
    clear->SetCoinNumText(30);  // no label view: skipped
}

TEST(ResultPanels, TheGameOverPanelPublishesItselfOnEachLoop) {
    platform::Engine engine;
    testing_support::SubscriptionScope subs;
    GameObject* panel = GameObject::Create("GameOver");
    auto* animator = panel->AddComponent<Animator>(content::PanelAnimation::Controller());
    auto* view = panel->AddComponent<game::GameOverResultView>();
    view->Configure({.animator = animator});
    std::vector<game::GameOverResultView*> loops;
    view->OnLoopStateObserver().Subscribe(subs,
                                          [&](game::GameOverResultView* v) { loops.push_back(v); });
    // Unlike the fixture's panel, this one is active from the start, so its animator is already
    // running. Half a second without IsIn must not bring it into Loop.
    engine.RunFrames(30);
    EXPECT_TRUE(loops.empty()) << "not shown yet";
    view->Show();
    engine.RunFrames(60);
    EXPECT_EQ(loops, std::vector<game::GameOverResultView*>{view});
}

}  // namespace
