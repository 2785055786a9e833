/*
 * Checks that alpha groups fade the graphics beneath them and block presses while faded. The
 * fixture nests one group, the slot, inside another, the card, with an image under each level.
 * Tests set the two alphas in turn and read the image colours, tap the button, or set the alpha
 * through the animated-property call.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiScene.h"
#include "support/SubscriptionScope.h"
#include "ui/UIAlphaGroup.h"

namespace {

using platform::Color;

// A card holding a half-transparent label background and a button in a group of its own.
class Fading : public ::testing::Test {
protected:
    Fading() {
        auto* cardRect = ui_test::AddElement("Card", scene.Root(), {0.0f, 0.0f}, {600.0f, 600.0f});
        // Both groups are added before the images they fade, so a group cannot rely on a list of
        // graphics taken when it was added.
        card = cardRect->gameObject().AddComponent<ui::UIAlphaGroup>();
        cardImage = ui_test::AddImage(cardRect, Color{0.1f, 0.2f, 0.3f, 1.0f});
        backing = ui_test::AddImage(ui_test::AddElement("Backing", &cardRect->transform(),
                                                        {0.0f, 200.0f}, {400.0f, 100.0f}),
                                    Color{0.0f, 0.0f, 0.0f, 0.5f});
        auto* slotRect =
            ui_test::AddElement("Slot", &cardRect->transform(), {0.0f, -150.0f}, {300.0f, 150.0f});
        slot = slotRect->gameObject().AddComponent<ui::UIAlphaGroup>();
        buttonImage = ui_test::AddImage(slotRect);
        button = slotRect->gameObject().AddComponent<platform::Button>();
    }

    ui_test::UiScene scene;
    ui::UIAlphaGroup* card = nullptr;
    ui::UIAlphaGroup* slot = nullptr;
    platform::Image* cardImage = nullptr;
    platform::Image* backing = nullptr;
    platform::Image* buttonImage = nullptr;
    platform::Button* button = nullptr;
};

TEST_F(Fading, NestedGroupsMultiplyAndKeepEachGraphicsOwnOpacity) {
    // Starting from zero shows that each graphic's own opacity is remembered: had it been read
    // back from the faded colour, 0 times anything would stay 0.
    card->SetAlpha(0.0f);
    slot->SetAlpha(0.0f);  // hidden by both before either shows
    EXPECT_FLOAT_EQ(buttonImage->GetColor().a, 0.0f);
    card->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(cardImage->GetColor().a, 0.5f);
    // Own opacity times the card's alpha: 0.5 * 0.5 = 0.25. The button's image also takes the
    // slot's alpha, still 0, so it stays hidden until the slot is raised.
    EXPECT_FLOAT_EQ(backing->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(buttonImage->GetColor().a, 0.0f);
    slot->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(buttonImage->GetColor().a, 0.5f);
    card->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(buttonImage->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(backing->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(cardImage->GetColor().r, 0.1f) << "only the opacity changes";
}

TEST_F(Fading, AFadedOutButtonCannotBePressed) {
    int clicks = 0;
    testing_support::SubscriptionScope subs;
    button->OnClickObserver().Subscribe(subs, [&](const platform::Unit&) { ++clicks; });
    // The slot sits 150 below the screen's centre, so this is the middle of the button.
    const platform::Vector2 onButton{540.0f, 960.0f - 150.0f};
    slot->SetAlpha(0.2f);
    scene.Tap(onButton);
    EXPECT_EQ(clicks, 0);
    slot->SetAlpha(1.0f);
    // The slot itself is back at 1, so only the parent's 0.3 can stop this tap.
    card->SetAlpha(0.3f);  // the card fading takes the button with it
    scene.Tap(onButton);
    EXPECT_EQ(clicks, 0);
    card->SetAlpha(1.0f);
    scene.Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fading, OnlyTheAlphaPropertyIsTaken) {
    // The return value tells the caller whether the property name was recognised.
    EXPECT_FALSE(card->SetAnimatedFloat("scale", 0.0f));
    EXPECT_TRUE(card->SetAnimatedFloat(ui::UIAlphaGroup::AlphaProperty, 0.25f));
    EXPECT_FLOAT_EQ(card->Alpha(), 0.25f);
}

}  // namespace
