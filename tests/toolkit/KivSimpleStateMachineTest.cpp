/*
 * Checks a state machine over an enum: moving between states, timing the current state, and
 * running hooks on a change. The plain tests drive one machine through its public calls and read
 * back its state and timer. A derived machine fills the protected hook table and logs the calls,
 * which shows what a change runs and in what order. Frame time is global, so the fixture resets it
 * around each test.
 */
#include "toolkit/KivSimpleStateMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"

namespace {

// The fixed underlying type makes every int32_t a valid value of the enum, so the tests can cast
// numbers such as 3, 7 or -1 that have no name.
enum class EStep : int32_t { Boot, Load, Play };

using Machine = toolkit::KivSimpleStateMachine<EStep>;

class KivSimpleStateMachineTest : public ::testing::Test {
protected:
    // Time scale and frame delta are static state. Resetting before and after keeps a scale set in
    // one test from changing the timer in another.
    void SetUp() override { platform::Time::Reset(); }
    void TearDown() override { platform::Time::Reset(); }

    Machine machine;
};

TEST_F(KivSimpleStateMachineTest, StartsInTheFirstStateWithNoTime) {
    EXPECT_EQ(machine.CurrentState(), EStep::Boot);
    EXPECT_EQ(machine.StateTimer(), 0.0f);
}

TEST_F(KivSimpleStateMachineTest, NextStateCountsPastTheLastNamedValue) {
    machine.NextState();
    EXPECT_EQ(machine.CurrentState(), EStep::Load);
    machine.ChangeState(EStep::Play);
    machine.NextState();
    EXPECT_EQ(static_cast<int32_t>(machine.CurrentState()), 3);
}

TEST_F(KivSimpleStateMachineTest, NextStateFromTheLargestValueWraps) {
    // The step past INT32_MAX is expected to land on INT32_MIN, so it must not be computed as a
    // plain signed addition, whose overflow is undefined in C++.
    machine.ChangeState(static_cast<EStep>(INT32_MAX));
    machine.NextState();
    EXPECT_EQ(static_cast<int32_t>(machine.CurrentState()), INT32_MIN);
}

TEST_F(KivSimpleStateMachineTest, TimerReportsReachingTheTarget) {
    EXPECT_FALSE(machine.UpdateStateTimer(0.25f, 0.5f));
    EXPECT_TRUE(machine.UpdateStateTimer(0.25f, 0.5f));
    EXPECT_EQ(machine.StateTimer(), 0.5f);
}

TEST_F(KivSimpleStateMachineTest, MinusOneMeansThisFramesScaledDelta) {
    platform::Time::SetTimeScale(2.0f);
    // A delta of 0.125 at scale 2 adds 0.25. The next frame adds 0.0625 * 2 = 0.125, giving 0.375,
    // still short of 0.5. These are exact binary fractions, so plain equality holds.
    platform::Time::BeginFrame(0.125f);
    EXPECT_TRUE(machine.UpdateStateTimer(-1.0f, -1.0f));
    EXPECT_EQ(machine.StateTimer(), 0.25f);
    platform::Time::BeginFrame(0.0625f);
    EXPECT_FALSE(machine.UpdateStateTimer(-1.0f, 0.5f));
    EXPECT_EQ(machine.StateTimer(), 0.375f);
}

TEST_F(KivSimpleStateMachineTest, OtherNegativeTimeIsAddedUnchanged) {
    platform::Time::BeginFrame(0.25f);
    // The timer goes to 1.0 and then back by 0.5; just -1 is replaced by the frame's delta.
    machine.UpdateStateTimer(1.0f, 0.0f);
    EXPECT_FALSE(machine.UpdateStateTimer(-0.5f, 1.0f));
    EXPECT_EQ(machine.StateTimer(), 0.5f);
}

TEST_F(KivSimpleStateMachineTest, EveryChangeRestartsTheTimer) {
    machine.UpdateStateTimer(1.0f, 0.0f);
    machine.ChangeState(EStep::Boot);  // the state it is already in
    EXPECT_EQ(machine.CurrentState(), EStep::Boot);
    EXPECT_EQ(machine.StateTimer(), 0.0f);
    machine.UpdateStateTimer(1.0f, 0.0f);
    machine.NextState();
    EXPECT_EQ(machine.StateTimer(), 0.0f);
}

// A holder that installs hook records, to watch ChangeState consult the table.
class HookedMachine : public Machine {
public:
    std::vector<std::string> calls;

    HookedMachine() {
        // A record's position in the table is its state's number, so the push order must follow
        // the enum: Boot 0, Load 1, Play 2.
        _stateActions.push_back(Record("Boot"));
        _stateActions.push_back(nullptr);                              // Load has no record
        _stateActions.push_back(std::make_shared<BaseStateAction>());  // Play has no callbacks
    }

private:
    std::shared_ptr<BaseStateAction> Record(const std::string& name) {
        auto record = std::make_shared<BaseStateAction>();
        // The name is captured by value because the parameter is gone by the time a hook runs. The
        // captured this ties the record to this one object, so a copy of the machine would still
        // log into the original.
        record->StateInit = [this, name] { calls.push_back(name + ".Init"); };
        record->StateUpdate = [this, name] { calls.push_back(name + ".Update"); };
        record->StateExit = [this, name] { calls.push_back(name + ".Exit"); };
        return record;
    }
};

TEST(KivSimpleStateMachineHookTest, ChangeStateRunsTheHooksOfTheStatesItLeavesAndEnters) {
    HookedMachine machine;
    machine.ChangeState(EStep::Load);  // nothing is current before the first change
    machine.ChangeState(EStep::Boot);
    machine.ChangeState(EStep::Boot);
    machine.ChangeState(EStep::Play);
    machine.ChangeState(static_cast<EStep>(-1));
    machine.ChangeState(static_cast<EStep>(7));
    // Entering Boot logs Init, changing Boot to Boot logs Exit and Init, and leaving for Play logs
    // the last Exit. The null record, the empty callbacks and the indices -1 and 7 add nothing,
    // and no Update appears because changing state does not run it.
    EXPECT_EQ(machine.calls,
              (std::vector<std::string>{"Boot.Init", "Boot.Exit", "Boot.Init", "Boot.Exit"}));
}

}  // namespace
