#include <gtest/gtest.h>

#include "game/flow/TestLevel.h"

namespace {

using platform::Vector3;

class ZombiePayment : public flow_test::LevelTest {
protected:
    void SetUp() override { layout.goalZ = 150.0f; }
};

// A sleeper struck down by a tap before the runner reaches its wake volume: the wake finds it
// dead and leaves it so, and a second tap on it pays nothing.
TEST_F(ZombiePayment, ASleeperKilledBeforeItsWakeStaysDeadAndIsPaidOnce) {
    layout.sleepers = {{0.0f, 0.0f, 30.0f}};
    layout.wakeZ = 10.0f;
    StartPlay();
    game::EnemyActor* sleeper = Zombies().front();
    const Vector3 where = sleeper->transform().Position();
    Tap(Over(where));
    harness.Step();
    ASSERT_TRUE(sleeper->IsDead());
    EXPECT_EQ(level.enemies->KillEnemyCount(), 1);

    game::PlayerActor* runner = level.players->MainPlayer();
    for (int frame = 0; frame < 600 && runner->transform().Position().z < 15.0f; ++frame) {
        harness.Step();
    }
    ASSERT_GE(runner->transform().Position().z, 15.0f) << "the runner passed the wake volume";
    harness.Step(30);
    EXPECT_TRUE(sleeper->IsDead());
    EXPECT_FALSE(sleeper->IsMoveState());
    EXPECT_EQ(sleeper->transform().Position(), where) << "the dead never chase";

    Tap(Over(where));
    harness.Step(2);
    EXPECT_EQ(level.enemies->KillEnemyCount(), 1) << "one zombie, one payment";
}

}  // namespace
