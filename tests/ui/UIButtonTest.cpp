/*
 * Checks a decorator that adds a press animation, a label and a click stream to a toolkit button.
 * The fixture puts all components on one element, hands the animator and label to the decorator,
 * then binds it to the button. Tests tap or drag through the scene and look at the published
 * clicks, the animator's flag and the log. The last one removes the decorator while the button
 * lives on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiScene.h"
#include "support/SubscriptionScope.h"
#include "ui/UIButton.h"

namespace {

using platform::Animator;
using platform::AnimatorController;
using ui::UIButton;

// One flag and no layers: enough for the tests to read back what the decorator sets, with no clips
// to play.
std::shared_ptr<const AnimatorController> PressController() {
    return std::make_shared<const AnimatorController>(
        "Press", std::vector<AnimatorController::Parameter>{{"IsPointerDown", false}},
        std::vector<AnimatorController::Layer>{});
}

// A toolkit button in the middle of the screen, decorated by a UIButton.
class UIButtonTest : public ::testing::Test {
protected:
    UIButtonTest() {
        auto* rect = ui_test::AddElement("Button", scene.Root(), {0.0f, 0.0f}, {200.0f, 100.0f});
        ui_test::AddImage(rect);
        button = rect->gameObject().AddComponent<platform::Button>();
        animator = rect->gameObject().AddComponent<Animator>(PressController());
        caption = rect->gameObject().AddComponent<platform::Label>();
        uiButton = rect->gameObject().AddComponent<UIButton>();
        uiButton->Configure({.animator = animator, .text = caption});
        uiButton->BindTo(*button);
    }

    static constexpr platform::Vector2 Centre{540.0f, 960.0f};

    ui_test::UiScene scene;
    platform::Button* button = nullptr;
    Animator* animator = nullptr;
    platform::Label* caption = nullptr;
    UIButton* uiButton = nullptr;
};

TEST_F(UIButtonTest, EachClickPublishesTheButtonOnceToEveryCurrentSubscriber) {
    testing_support::SubscriptionScope subs;
    std::vector<UIButton*> first;
    std::vector<UIButton*> second;
    uiButton->OnClickButtonObserver().Subscribe(subs, [&](UIButton* b) { first.push_back(b); });
    scene.Tap(Centre);
    // Joins after the first tap, so it must see only the second one; earlier clicks are not
    // replayed.
    uiButton->OnClickButtonObserver().Subscribe(subs, [&](UIButton* b) { second.push_back(b); });
    scene.Tap(Centre);
    EXPECT_EQ(first, (std::vector<UIButton*>{uiButton, uiButton}));
    EXPECT_EQ(second, (std::vector<UIButton*>{uiButton}));
    EXPECT_EQ(uiButton->Text(), caption);
}

TEST_F(UIButtonTest, PressAndReleaseDriveThePressAnimation) {
    scene.Press(Centre);
    EXPECT_TRUE(animator->GetBool("IsPointerDown"));
    // Leaving the button with the pointer still held keeps the flag set. Only the release clears
    // it, even though that happens outside the button, so the animation cannot stick in its
    // pressed state.
    scene.MoveTo({0.0f, 0.0f});
    EXPECT_TRUE(animator->GetBool("IsPointerDown"));
    scene.Release({0.0f, 0.0f});
    EXPECT_FALSE(animator->GetBool("IsPointerDown"));
}

TEST_F(UIButtonTest, WithoutAnAnimatorOrLabelTheStepsAreSkipped) {
    testing_support::SubscriptionScope subs;
    // Replaces the animator and label given by the fixture with none. The binding made earlier
    // stays, so the click must still be published.
    uiButton->Configure({});
    platform::LogCapture log;
    int clicks = 0;
    uiButton->OnClickButtonObserver().Subscribe(subs, [&](UIButton*) { ++clicks; });
    scene.Tap(Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(uiButton->Text(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UIButtonTest, ABindingEndsWithTheDecorator) {
    platform::Destroy(uiButton);
    // Gives the removal a frame to finish before the tap. Only the decorator component goes; the
    // button and its element remain, so the button can still be tapped and queried.
    scene.engine.RunFrames(1);
    scene.Tap(Centre);  // must not reach the destroyed decorator
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
