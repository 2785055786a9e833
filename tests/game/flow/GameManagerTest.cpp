#include <gtest/gtest.h>

#include "game/flow/TestLevel.h"

namespace {

using flow_test::LevelTest;
using game::GameManager;
using platform::MouseButton;
using EState = game::GameManager::EState;

class GameFlow : public LevelTest {};

TEST_F(GameFlow, WakesForOneFrameThenWaitsForARelease) {
    StartLevel(1);
    ASSERT_EQ(level.builds, 1);
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::Awake);
    const auto& starts = harness.Record(level.game->OnGameStartObserver());

    // A release during frame 2's input phase comes before the wait has begun: it is lost.
    Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
    Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    harness.Step();
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::WaitInput);

    // A press alone does not start the game; the release that follows does, in its own frame.
    Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
    harness.Step(5);
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::WaitInput);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(level.game->GameTimer(), 0.0f);
    Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    harness.Step();
    EXPECT_EQ(level.game->LastAcceptedEventID(), EState::Main);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(fired.empty()) << "the release that starts the game fires nothing";
    EXPECT_FALSE(level.marker->ActiveSelf());
    EXPECT_NE(harness.Find("GameManager_MainState_Disporser"), nullptr);
}

TEST_F(GameFlow, SeveralReleasesInOneFrameStartTheGameOnce) {
    StartLevel(1);
    harness.Step();
    const auto& starts = harness.Record(level.game->OnGameStartObserver());
    for (int i = 0; i < 3; ++i) {
        Input().InjectMouseButton(MouseButton::Left, true, {540.0f, 600.0f});
        Input().InjectMouseButton(MouseButton::Left, false, {540.0f, 600.0f});
    }
    harness.Step();
    harness.Step();
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
