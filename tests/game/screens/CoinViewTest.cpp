/*
 * Checks a coin counter: the number it shows, the coins that fly to it and the animation their
 * arrival plays. The fixture puts 120 in the save and lets the presenter pass that amount to the
 * view during Initialize; from then on the tests call the view directly. A launched coin adds its
 * amount on arrival, not at launch, so frames must be stepped between the two. The view's count
 * and the saved balance stay apart: adding coins does not pay them into the save, and a later
 * change of the save does not reach the label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "InGameUiFixture.h"
#include "game/screens/AddCoinEffectView.h"
#include "game/screens/CoinView.h"
#include "game/screens/CoinViewPresenter.h"
#include "game/screens/UIManager.h"
#include "platform/anim/AnimatorStateEvent.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "support/SubscriptionScope.h"

namespace {

using platform::GameObject;

// Neither state has a transition, so AddCoin is entered when code plays it and not by itself. With
// a length of one second, its normalized time equals the seconds since it last started.
std::shared_ptr<const platform::AnimatorController> CounterController() {
    using platform::AnimatorController;
    return std::make_shared<const AnimatorController>(
        "Counter", std::vector<AnimatorController::Parameter>{},
        std::vector<AnimatorController::Layer>{
            {.name = "Base", .states = {{.name = "Idle"}, {.name = "AddCoin", .length = 1.0f}}}});
}

// A coin counter filled from the save, a start point for flying coins and their target.
class CoinCounter : public ui_test::InGameUiFixture {
protected:
    CoinCounter() {
        // Has to come before the presenter is initialized below, since the counter does not pick
        // up later changes of the save.
        Save().Coin.SetValue(120);
        start = &GameObject::Create("Start")->transform();
        start->SetPosition({100.0f, 900.0f, 0.0f});
        GameObject* target = GameObject::Create("Icon");
        target->transform().SetPosition({900.0f, 1800.0f, 0.0f});
        GameObject* counter = GameObject::Create("Counter");
        label = counter->AddComponent<platform::Label>();
        animator = counter->AddComponent<platform::Animator>(CounterController());
        // Counts how often the animation is entered, which lets the tests tell arrivals that
        // restart it from arrivals that are merely added up.
        animator->OnStateEnterObserver().Subscribe(subs,
                                                   [this](const platform::AnimatorStateEvent& e) {
                                                       if (e.name == "AddCoin") {
                                                           ++addCoinEntries;
                                                       }
                                                   });
        view = counter->AddComponent<game::CoinView>();
        view->Configure({.coinNumText = label,
                         .animator = animator,
                         .addCoinEffectTemplate = coinTemplate,
                         .addCoinEffectTarget = &target->transform()});
        auto* presenter = GameObject::Create("CoinP")->AddComponent<game::CoinViewPresenter>();
        presenter->Configure({.view = view});
        auto* manager = GameObject::Create("UI")->AddComponent<game::UIManager>();
        presenter->Initialize(*manager);
    }

    // Flying coins still in the scene.
    static int Flying() {
        // Looks at the direct children of root objects, which is enough because a launched coin
        // hangs under the start object, itself a root.
        int count = 0;
        for (GameObject* root : platform::World::Current().Roots()) {
            for (const platform::Transform* child : root->transform().Children()) {
                count += child->gameObject().GetComponent<game::AddCoinEffectView>() ? 1 : 0;
            }
        }
        return count;
    }

    // The effect component is what makes a launch count: with a template that lacks it, the view
    // launches nothing and the number stays as it is.
    const platform::Prefab coinTemplate{"Coin", [] {
                                            GameObject* coin = GameObject::Create("Coin");
                                            coin->AddComponent<game::AddCoinEffectView>();
                                            return coin;
                                        }};
    testing_support::SubscriptionScope subs;
    platform::Transform* start = nullptr;
    platform::Label* label = nullptr;
    platform::Animator* animator = nullptr;
    game::CoinView* view = nullptr;
    int addCoinEntries = 0;
};

TEST_F(CoinCounter, ThirtyCoinsCountTheSavedCoinsUpOneByOneTo150) {
    EXPECT_EQ(label->Text(), "120");
    // As the clear state launches them: one every 1/30 s, each flying 0.5 s.
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        // Launches fall on frames 0, 2, 4 up to 58, thirty in all. A flight of 0.5 s takes 30
        // frames, so the last coin lands around frame 88, well inside the 120 frames.
        if (frame % 2 == 0 && frame / 2 < 30) {
            view->SetAddCoinEffect(1, start, {5.0f, -3.0f, 0.0f}, 0.5f);
        }
        engine.RunFrames(1);
        // Records the text only when it changes. Two coins counted in one frame would skip a
        // number and leave the list shorter.
        if (shown.empty() || shown.back() != label->Text()) {
            shown.push_back(label->Text());
        }
    }
    // The starting 120 plus one new number for each of the thirty arrivals.
    ASSERT_EQ(shown.size(), 31u);
    for (int i = 0; i <= 30; ++i) {
        EXPECT_EQ(shown[i], std::to_string(120 + i));
    }
    EXPECT_EQ(view->CurrentCoin(), 150);
    EXPECT_EQ(addCoinEntries, 30);
    EXPECT_EQ(Flying(), 0) << "every coin destroyed itself on arrival";
    EXPECT_EQ(Save().Coin.Value(), 120) << "paying is the clear state's part";
}

TEST_F(CoinCounter, TwoCoinsArrivingInOneFrameEachAddOneAndRestartTheAnimation) {
    view->SetAddCoinEffect(1, start, {}, 0.2f);
    // A flight of 0.2 s lasts 12 frames, so the first coin has landed and its animation is under
    // way before the next two are launched.
    engine.RunFrames(20);
    ASSERT_EQ(addCoinEntries, 1);
    view->SetAddCoinEffect(1, start, {}, 0.5f);
    view->SetAddCoinEffect(1, start, {20.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(Flying(), 2);
    // Both flights last 30 frames and began together, so the coins land in the same frame: 121
    // becomes 123.
    engine.RunFrames(35);
    EXPECT_EQ(label->Text(), "123");
    // "AddCoin" starts again from the beginning: the animator enters it once for the frame.
    EXPECT_EQ(addCoinEntries, 2);
    // Had the animation kept running since the first arrival, about 43 frames ago, it would stand
    // near 0.7. Restarted about five frames ago, it is still below 0.1.
    EXPECT_LT(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
}

TEST_F(CoinCounter, TheCounterDoesNotFollowTheSaveAndAMissingLabelStillCounts) {
    Save().Coin.SetValue(999);
    engine.RunFrames(2);
    EXPECT_EQ(label->Text(), "120");
    // Configure replaces the whole set of references, so fields left out here become empty. The
    // count is kept: it goes on from 120 to 125, while the old label, no longer connected, still
    // reads 120.
    view->Configure({.addCoinEffectTemplate = coinTemplate});  // no label, animator or target
    view->SetAddCoinEffect(5, start, {}, 0.1f);
    engine.RunFrames(10);
    EXPECT_EQ(view->CurrentCoin(), 125);
    EXPECT_EQ(label->Text(), "120");
}

TEST_F(CoinCounter, ACoinFliesToWhereTheTargetStoodAtLaunch) {
    GameObject* icon = GameObject::Create("MovingIcon");
    icon->transform().SetPosition({500.0f, 500.0f, 0.0f});
    view->Configure({.coinNumText = label,
                     .addCoinEffectTemplate = coinTemplate,
                     .addCoinEffectTarget = &icon->transform()});
    view->SetAddCoinEffect(1, start, {}, 0.5f);
    // Moved after the launch, so a coin that tracked the icon would now be heading for the origin.
    icon->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // One frame short of the 30 the flight takes: the coin still exists and can be measured, and
    // the tolerance of 5 allows for the last step.
    engine.RunFrames(29);
    ASSERT_EQ(start->ChildCount(), 1u);
    const platform::Vector3 at = start->GetChild(0)->Position();
    EXPECT_NEAR(at.x, 500.0f, 5.0f);
    EXPECT_NEAR(at.y, 500.0f, 5.0f);
}

TEST_F(CoinCounter, ATemplateWithoutTheEffectLaunchesNothing) {
    const platform::Prefab plain("Plain", [] { return GameObject::Create("Plain"); });
    view->Configure({.coinNumText = label, .addCoinEffectTemplate = plain});
    view->SetAddCoinEffect(1, start, {}, 0.1f);
    engine.RunFrames(20);
    EXPECT_EQ(view->CurrentCoin(), 120);
    bool kept = false;
    // The copy is looked for among the root objects, so it was neither destroyed nor placed under
    // the start object.
    for (GameObject* root : platform::World::Current().Roots()) {
        kept = kept || root->Name() == "Plain";
    }
    EXPECT_TRUE(kept) << "the copy stays where it was made";
}

// 9,999,990 coins and a 30-coin clear: the save keeps 9,999,999, and so does the counter, which
// never shows a number the next level would not show.
TEST_F(CoinCounter, CoinsArrivingPastTheHighestBalanceAddNothingMore) {
    // Room for nine more coins only. Without the limit, thirty arrivals would end at 10,000,020.
    view->SetCoin(game::CoinView::MaxCoin - 9);
    int highest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 2 == 0 && frame / 2 < 30) {
            view->SetAddCoinEffect(1, start, {}, 0.5f);
        }
        engine.RunFrames(1);
        // Sampled after each frame, so a value that overshoots and is corrected later would still
        // be caught.
        highest = std::max(highest, std::stoi(label->Text()));
    }
    EXPECT_EQ(highest, game::CoinView::MaxCoin);
    EXPECT_EQ(view->CurrentCoin(), game::CoinView::MaxCoin);
    EXPECT_EQ(addCoinEntries, 30) << "every coin is still seen arriving";

    struct Case {
        int32_t coin;
        bool countUp;
    };
    // One case sets the largest int directly, the other counts up to one past the limit, so both
    // ways of setting the number are held to it.
    for (const Case& c : {Case{std::numeric_limits<int32_t>::max(), false},
                          Case{game::CoinView::MaxCoin + 1, true}}) {
        // Starting from 0 keeps the previous result, already at the limit, from passing the next
        // case by itself.
        view->SetCoin(0);
        if (c.countUp) {
            view->SetCoinCountUp(c.coin, 0.5f);
        } else {
            view->SetCoin(c.coin);
        }
        // Counting up takes 0.5 s, 30 frames, so 40 frames are enough to see the final text.
        engine.RunFrames(40);
        EXPECT_EQ(view->CurrentCoin(), game::CoinView::MaxCoin) << c.coin;
        EXPECT_EQ(label->Text(), std::to_string(game::CoinView::MaxCoin)) << c.coin;
    }
    // The count already stands at the limit, so a plain 32-bit sum with the largest int would
    // overflow before it could be cut back.
    view->SetAddCoinEffect(std::numeric_limits<int32_t>::max(), start, {}, 0.1f);
    engine.RunFrames(10);
    EXPECT_EQ(view->CurrentCoin(), game::CoinView::MaxCoin) << "no wrap past the int range";
}

TEST_F(CoinCounter, CountingUpShowsTheTargetAtTheEnd) {
    view->SetCoinCountUp(150, 1.0f);
    // The count takes the target value at once; the label is what needs the second to catch up.
    EXPECT_EQ(view->CurrentCoin(), 150);
    engine.RunFrames(61);
    EXPECT_EQ(label->Text(), "150");
}

}  // namespace
