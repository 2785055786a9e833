/*
 * Drives the toolkit's state machine with small states that report to a shared Owner: its log
 * collects the steps that ran, and its script lets a test act in the middle of a step. The usual
 * test configures transitions and a start state, calls Update once to enter that state, then sends
 * events, updates again and compares the log with the expected order. Configuration has to precede
 * the first successful Update, because a running machine refuses it. The later tests cover
 * reentrant and cross-thread updates, the exception policies, failed steps and the hook that
 * builds state instances.
 */
#include "toolkit/KivEventStateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

namespace {

using toolkit::ArgumentException;
using toolkit::ArgumentNullException;
using toolkit::InvalidOperationException;
using Mode = toolkit::KivEventStateMachineUnhandledExceptionMode;

// The enumerators serve as event ids; the states themselves are classes. Idle has the value 0, so
// EState{} equals Idle, which is what LastAcceptedEventID is expected to give before any event was
// accepted.
enum class EState : int32_t { Idle, Walk, Run, Jump };

// The duplicate-transition tests expect these names in the message, for example 'Walk', where
// ECode gives a number.
std::string ToString(EState state) {
    switch (state) {
        case EState::Idle:
            return "Idle";
        case EState::Walk:
            return "Walk";
        case EState::Run:
            return "Run";
        case EState::Jump:
            return "Jump";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer, so that every
    // path returns a string.
    return "?";
}

// An event type without a ToString: messages show its decimal value.
enum class ECode : int32_t { Zero, One, Two };

// A type of its own lets catch clauses and EXPECT_THROW tell a failure raised by a script from the
// machine's own exceptions.
struct Boom : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The owner of the machines under test: it records what the states did and lets a test run an
// action at a chosen step ("Idle.Enter", "Walk.Exit", ...).
struct Owner {
    // RecordingState writes entries as name, dot, step; CountingState writes "Enter1", "Enter2"
    // and "Exit" instead.
    std::vector<std::string> log;
    // Keys have the same form as RecordingState's log entries. An action stays installed until it
    // is removed, so it runs on each visit to its step.
    std::map<std::string, std::function<void()>> script;
    std::set<EState> guarded;  // events that GuardEvent refuses
    // Counts the calls that let an event through as well as those that refuse it.
    int guardCalls = 0;
    // The answer RecordingState::Error gives: true means the state has dealt with the exception.
    bool stateErrorsHandled = false;
    const Boom* thrown = nullptr;  // the last exception object raised by ThrowBoom
};

using Machine = toolkit::KivEventStateMachine<Owner, EState>;

// Raises a Boom and remembers the address of the very object in flight.
[[noreturn]] void ThrowBoom(Owner& owner, const char* what) {
    // Catching by reference and rethrowing with a bare throw keeps the same exception object in
    // flight. Writing "throw boom" would raise a copy, and the stored address would no longer
    // match what a handler sees.
    try {
        throw Boom(what);
    } catch (const Boom& boom) {
        // The pointer outlives the exception, so it may only be compared as an address, not read,
        // once handling has ended.
        owner.thrown = &boom;
        throw;
    }
}

// Logs each step under the name its subclass passes in. The name, not the class, appears in the
// log, so SubIdleState reports as "Idle" too.
class RecordingState : public Machine::State {
protected:
    explicit RecordingState(std::string name) : _name(std::move(name)) {}

    void Enter() override { Step("Enter"); }
    void Update() override { Step("Update"); }
    void Exit() override { Step("Exit"); }
    // Logs directly instead of going through Step, so no script can run here. The result matters
    // in CatchStateException mode, where true swallows the exception and false lets it reach the
    // caller of Update.
    bool Error(const std::exception_ptr&) override {
        Context()->log.push_back(_name + ".Error");
        return Context()->stateErrorsHandled;
    }
    // Returning true refuses the event. The count rises before the lookup, so a test can tell a
    // guard that refused from one that was not asked.
    bool GuardEvent(EState eventId) override {
        ++Context()->guardCalls;
        return Context()->guarded.contains(eventId);
    }

private:
    void Step(const std::string& step) {
        const std::string key = _name + "." + step;
        // The entry is written before the script runs, so a step that throws still shows in the
        // log, and whatever the script sets off is logged after it.
        Context()->log.push_back(key);
        if (const auto found = Context()->script.find(key); found != Context()->script.end()) {
            // Runs inside the state's own step, so an exception from the script leaves Enter,
            // Update or Exit as if the state had failed.
            found->second();
        }
    }

    std::string _name;
};

struct IdleState : RecordingState {
    IdleState() : RecordingState("Idle") {}
};
struct WalkState : RecordingState {
    WalkState() : RecordingState("Walk") {}
};
struct RunState : RecordingState {
    RunState() : RecordingState("Run") {}
};
struct JumpState : RecordingState {
    JumpState() : RecordingState("Jump") {}
};
// Derived from a registered state class, and therefore a state of its own.
struct SubIdleState : IdleState {};

// Counts its visits in a field, to show that one instance serves every visit.
class CountingState : public Machine::State {
protected:
    // The counter is raised before it is printed, so the first visit logs "Enter1" and the second
    // "Enter2". A fresh instance for each visit would log "Enter1" twice.
    void Enter() override { Context()->log.push_back("Enter" + std::to_string(++_enterCount)); }
    void Exit() override { Context()->log.push_back("Exit"); }

private:
    int _enterCount = 0;
};

// Needs an argument, so only a creation hook can build it.
class LabelledState : public Machine::State {
public:
    // Declaring this constructor removes the implicit default one, which makes the class
    // unbuildable for a machine without a hook.
    explicit LabelledState(std::string label) : _label(std::move(label)) {}

protected:
    void Enter() override { Context()->log.push_back(_label + ".Enter"); }

private:
    std::string _label;
};

// Supplies a state nested in a class template; the message for Holder<int>::NestedState is
// expected to show just "NestedState".
template <class T>
struct Holder {
    struct NestedState : Machine::State {};
};
// Supplies a state that is itself a template instance; NumberedState<3> is expected to appear
// without its argument list.
template <int N>
struct NumberedState : Machine::State {};

using CodeMachine = toolkit::KivEventStateMachine<Owner, ECode>;
struct CodeState : CodeMachine::State {};

// A machine whose creation hook records every request, builds LabelledState, and can be told
// to fail or to return an instance of the wrong class.
class HookMachine : public Machine {
public:
    using Machine::Machine;

    // Holds one entry per request in call order, so a state that was asked for twice would appear
    // twice.
    std::vector<std::type_index> requested;
    // Null means no type is refused; otherwise requests for this type get a null instance.
    const std::type_info* refused = nullptr;
    // Makes every request that is not refused return a JumpState, so the mismatch shows only when
    // another class was asked for.
    bool answerWithWrongClass = false;

protected:
    std::unique_ptr<State> CreateStateInstance(const std::type_info& stateType,
                                               StateFactory constructDefault) override {
        // Recording comes before any decision, so refused requests are listed as well.
        requested.emplace_back(stateType);
        if (refused != nullptr && stateType == *refused) {
            return nullptr;
        }
        if (answerWithWrongClass) {
            return std::make_unique<JumpState>();
        }
        if (stateType == typeid(LabelledState)) {
            return std::make_unique<LabelledState>("Labelled by hook");
        }
        // Other types, Machine::AnyState among them, take the base route with the factory the
        // machine supplied.
        return Machine::CreateStateInstance(stateType, constructDefault);
    }
};

// The using declaration makes DoHandleException publicly callable, so a test can pass it an empty
// exception directly.
class ProbeMachine : public Machine {
public:
    using Machine::DoHandleException;
    using Machine::Machine;
};

// Runs the call and returns the text of the TException it raises. An exception of another type is
// not caught here and goes on to the test.
template <class TException, class TCall>
std::string MessageOf(TCall&& call) {
    try {
        call();
    } catch (const TException& exception) {
        // The text is copied into the returned string before the exception object is destroyed.
        return exception.what();
    }
    // ADD_FAILURE records the failure and carries on; FAIL would not compile here, since it
    // returns without a value and this function returns a string.
    ADD_FAILURE() << "nothing was raised";
    return {};
}

// Adds the same transition twice and returns the message of the second attempt. The first call
// stands outside MessageOf, so an exception there cannot pass for the expected one.
template <class TMachine, class TState, class TEvent>
std::string DuplicateTransitionMessage(TEvent eventId) {
    Owner owner;
    TMachine machine(&owner);
    // The template keyword is required because the machine's type depends on a template parameter;
    // without it the angle bracket would parse as less-than.
    machine.template AddTransition<TState, TState>(eventId);
    return MessageOf<ArgumentException>(
        [&] { machine.template AddTransition<TState, TState>(eventId); });
}

// Every state reachable from everywhere, as the game's owners configure their machines.
class KivEventStateMachineTest : public ::testing::Test {
protected:
    // JumpState is left without a transition on purpose of use: several tests send EState::Jump as
    // an event that leads nowhere.
    KivEventStateMachineTest() {
        machine.AddAnyTransition<IdleState>(EState::Idle);
        machine.AddAnyTransition<WalkState>(EState::Walk);
        machine.AddAnyTransition<RunState>(EState::Run);
        machine.SetStartState<IdleState>();
    }

    // Starts the machine and forgets what the start did.
    void Start() {
        machine.Update();
        TakeLog();
    }

    // Leaves the log empty, so each check covers only the steps since the previous one.
    std::vector<std::string> TakeLog() { return std::exchange(owner.log, {}); }

    // Makes the step raise a Boom the first time it runs, after running `before`.
    void FailOnce(const std::string& step, std::function<void()> before = {}) {
        // The mutable lambda keeps its own fired flag inside the stored function. The script stays
        // installed after failing, and later runs of the step return at once and succeed.
        owner.script[step] = [this, fired = false, before = std::move(before)]() mutable {
            if (fired) {
                return;
            }
            // Must be set before the throw, since ThrowBoom does not return.
            fired = true;
            if (before) {
                before();
            }
            ThrowBoom(owner, "state failed");
        };
    }

    // Declared before the machine, which receives its address. Members are destroyed in reverse
    // order, so the owner also outlives the machine.
    Owner owner;
    Machine machine{&owner};
};

using Log = std::vector<std::string>;

TEST(KivEventStateMachineConstructionTest, RefusesMissingContext) {
    // Caught by hand because two properties of the same exception are checked, its parameter name
    // and its text.
    try {
        Machine machine(nullptr);
        FAIL() << "constructed without a context";
    } catch (const ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), "context");
        EXPECT_STREQ(exception.what(), "Value cannot be null. (Parameter 'context')");
    }
}

TEST(KivEventStateMachineConstructionTest, StartsConfiguringWithDefaults) {
    Owner owner;
    // Being const, this also requires that every query below can be called on a const machine.
    const Machine machine(&owner);
    EXPECT_EQ(machine.Context(), &owner);
    EXPECT_FALSE(machine.Running());
    EXPECT_FALSE(machine.AllowRetransition());
    EXPECT_EQ(machine.UnhandledExceptionMode(), Mode::ThrowException);
    EXPECT_EQ(machine.LastAcceptedEventID(), EState{});
    EXPECT_FALSE(machine.UnhandledException());
}

TEST_F(KivEventStateMachineTest, FirstUpdateOnlyEntersTheStartState) {
    machine.Update();
    EXPECT_TRUE(machine.Running());
    EXPECT_EQ(TakeLog(), (Log{"Idle.Enter"}));
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Update"}));
}

// The fixture has already chosen IdleState, so this second call has to win; no Idle step may
// appear.
TEST_F(KivEventStateMachineTest, LaterStartStateReplacesEarlier) {
    machine.SetStartState<WalkState>();
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Walk.Enter"}));
}

TEST(KivEventStateMachineStartTest, FirstUpdateNeedsAStartState) {
    Owner owner;
    Machine machine(&owner);
    // Registering a state through a transition does not make it the start state, so Update still
    // has nowhere to begin.
    machine.AddAnyTransition<IdleState>(EState::Idle);
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { machine.Update(); }),
              "開始ステートが設定されていないため、ステートマシンの起動が出来ません");
    EXPECT_FALSE(machine.Running());
}

TEST_F(KivEventStateMachineTest, EventsBeforeTheStartAreRefused) {
    // The fixture did configure a transition for Walk, so the refusal comes from the missing start
    // alone.
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { machine.SendEvent(EState::Walk); }),
              "ステートマシンは、まだ起動していません");
}

TEST_F(KivEventStateMachineTest, ConfigurationAfterTheStartIsRefused) {
    Start();
    const std::vector<std::function<void()>> calls = {
        [&] { machine.AddTransition<IdleState, JumpState>(EState::Jump); },
        [&] { machine.AddAnyTransition<JumpState>(EState::Jump); },
        [&] { machine.SetStartState<WalkState>(); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(MessageOf<InvalidOperationException>(call), "ステートマシンは、既に起動中です");
    }
    // Shows that the refused calls left nothing behind: had either Jump transition been stored,
    // this event would be accepted from Idle.
    EXPECT_FALSE(machine.SendEvent(EState::Jump));
}

TEST(KivEventStateMachineConfigurationTest, DuplicateTransitionNamesStateAndEvent) {
    const std::string prefix = "ステート'";
    // The extra parentheses keep the commas between template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((DuplicateTransitionMessage<Machine, Machine::AnyState>(EState::Walk)),
              prefix + "AnyState'には、既にイベントID'Walk'の遷移が設定済みです");
    EXPECT_EQ((DuplicateTransitionMessage<Machine, IdleState>(EState::Jump)),
              prefix + "IdleState'には、既にイベントID'Jump'の遷移が設定済みです");
    EXPECT_EQ((DuplicateTransitionMessage<Machine, Holder<int>::NestedState>(EState::Idle)),
              prefix + "NestedState'には、既にイベントID'Idle'の遷移が設定済みです");
    EXPECT_EQ((DuplicateTransitionMessage<Machine, NumberedState<3>>(EState::Run)),
              prefix + "NumberedState'には、既にイベントID'Run'の遷移が設定済みです");
    // ECode::Two has the value 2, which is the text expected for an event type without a ToString.
    EXPECT_EQ((DuplicateTransitionMessage<CodeMachine, CodeState>(ECode::Two)),
              prefix + "CodeState'には、既にイベントID'2'の遷移が設定済みです");
}

TEST_F(KivEventStateMachineTest, RefusedDuplicateKeepsTheFirstTransition) {
    EXPECT_THROW(machine.AddAnyTransition<JumpState>(EState::Walk), ArgumentException);
    Start();
    machine.SendEvent(EState::Walk);
    machine.Update();
    // Had the refused duplicate overwritten the first transition, the second entry would be
    // "Jump.Enter".
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter"}));
}

TEST_F(KivEventStateMachineTest, AcceptedEventIsCarriedOutByTheNextUpdate) {
    Start();
    EXPECT_TRUE(machine.SendEvent(EState::Walk));
    EXPECT_EQ(machine.LastAcceptedEventID(), EState::Walk);
    // The guard is counted but not logged, so an empty log proves that accepting an event runs no
    // Enter, Update or Exit.
    EXPECT_EQ(TakeLog(), Log{});
    machine.Update();
    // The Update that carries out a transition ends with the new state's Enter; "Walk.Update" has
    // to wait for the following call.
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter"}));
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Walk.Update"}));
}

TEST_F(KivEventStateMachineTest, FirstAcceptedEventWinsWithoutRetransition) {
    Start();
    EXPECT_TRUE(machine.SendEvent(EState::Walk));
    EXPECT_FALSE(machine.SendEvent(EState::Run));
    EXPECT_EQ(machine.LastAcceptedEventID(), EState::Walk);
    EXPECT_EQ(owner.guardCalls, 1);  // the refused event never reached the guard
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter"}));
}

// With retransition allowed, each event that passes the guard recomputes the target. Run replaces
// the pending Walk, so the first Update enters Run. Later Walk is pending again, but Jump has no
// transition and clears it, so the next Update merely updates Run.
TEST_F(KivEventStateMachineTest, RetransitionReplacesOrClearsThePendingTarget) {
    machine.SetAllowRetransition(true);
    Start();
    EXPECT_TRUE(machine.SendEvent(EState::Walk));
    EXPECT_TRUE(machine.SendEvent(EState::Run));
    EXPECT_EQ(machine.LastAcceptedEventID(), EState::Run);
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Run.Enter"}));

    EXPECT_TRUE(machine.SendEvent(EState::Walk));
    EXPECT_FALSE(machine.SendEvent(EState::Jump));  // no transition: nothing pending any more
    // The cleared target does not undo the record: Walk was accepted, Jump was not.
    EXPECT_EQ(machine.LastAcceptedEventID(), EState::Walk);
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Run.Update"}));
}

// A guard refusal differs from an event without a transition: here the pending Run survives,
// whereas an unmatched event would clear it.
TEST_F(KivEventStateMachineTest, GuardKeepsThePendingTarget) {
    machine.SetAllowRetransition(true);
    Start();
    EXPECT_TRUE(machine.SendEvent(EState::Run));
    owner.guarded = {EState::Walk};
    EXPECT_FALSE(machine.SendEvent(EState::Walk));  // refused although an any-transition fits
    EXPECT_EQ(machine.LastAcceptedEventID(), EState::Run);
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Run.Enter"}));
}

// The same event is sent twice. In Idle the state's own transition beats the any-transition and
// leads to Jump; Jump has none of its own, so there the any-transition leads to Walk.
TEST(KivEventStateMachineTransitionTest, OwnTransitionTakesPrecedenceOverAnyTransition) {
    Owner owner;
    Machine machine(&owner);
    machine.AddTransition<IdleState, JumpState>(EState::Walk);
    machine.AddAnyTransition<WalkState>(EState::Walk);
    machine.SetStartState<IdleState>();
    machine.Update();
    machine.SendEvent(EState::Walk);
    machine.Update();
    machine.SendEvent(EState::Walk);
    machine.Update();
    EXPECT_EQ(owner.log, (Log{"Idle.Enter", "Idle.Exit", "Jump.Enter", "Jump.Exit", "Walk.Enter"}));
}

TEST(KivEventStateMachineTransitionTest, TransitionToTheCurrentStateReentersTheSameInstance) {
    Owner owner;
    Machine machine(&owner);
    machine.AddAnyTransition<CountingState>(EState::Idle);
    machine.SetStartState<CountingState>();
    machine.Update();
    EXPECT_TRUE(machine.SendEvent(EState::Idle));
    machine.Update();
    EXPECT_EQ(owner.log, (Log{"Enter1", "Exit", "Enter2"}));
}

// Both classes log as "Idle", so only the last entry tells them apart: "Run.Enter" comes from
// SubIdleState's transition, while IdleState's would give "Walk.Enter".
TEST(KivEventStateMachineTransitionTest, DerivedStateClassIsAStateOfItsOwn) {
    Owner owner;
    Machine machine(&owner);
    machine.AddTransition<IdleState, WalkState>(EState::Walk);
    machine.AddTransition<SubIdleState, RunState>(EState::Walk);  // no duplicate
    machine.SetStartState<SubIdleState>();
    machine.Update();
    machine.SendEvent(EState::Walk);
    machine.Update();
    EXPECT_EQ(owner.log, (Log{"Idle.Enter", "Idle.Exit", "Run.Enter"}));
}

// A single Update follows the whole chain: Enter of Idle sends Walk, whose Enter sends Run, whose
// Enter sends nothing and ends it. No state's Update runs until the next call.
TEST_F(KivEventStateMachineTest, EventsAcceptedInEnterRunInTheSameUpdate) {
    owner.script["Idle.Enter"] = [&] { machine.SendEvent(EState::Walk); };
    owner.script["Walk.Enter"] = [&] { machine.SendEvent(EState::Run); };
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Enter", "Idle.Exit", "Walk.Enter", "Walk.Exit", "Run.Enter"}));
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Run.Update"}));
}

TEST_F(KivEventStateMachineTest, EventAcceptedInUpdateRunsInTheSameUpdate) {
    Start();
    // Installed after Start. The event is sent during the Update step, and the transition follows
    // once that step is done, without waiting for another call.
    owner.script["Idle.Update"] = [&] { machine.SendEvent(EState::Walk); };
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Update", "Idle.Exit", "Walk.Enter"}));
}

TEST_F(KivEventStateMachineTest, EventsFromExitAreRefused) {
    Start();
    std::string message;
    // The exception is caught inside the script, so Exit itself ends normally and the pending move
    // to Walk goes on. Letting it escape would count as a failed Exit.
    owner.script["Idle.Exit"] = [&] {
        message = MessageOf<InvalidOperationException>([&] { machine.SendEvent(EState::Run); });
    };
    machine.SendEvent(EState::Walk);
    machine.Update();
    EXPECT_EQ(message, "ステートが Exit 処理中のためイベントを受け付けることが出来ません");
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter"}));
}

TEST_F(KivEventStateMachineTest, ReentrantUpdateFailsTheOuterUpdate) {
    Start();
    // The inner call throws inside Idle.Update. Nothing in the script catches it, so it travels
    // out through the outer Update in the default ThrowException mode.
    owner.script["Idle.Update"] = [&] { machine.Update(); };
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { machine.Update(); }),
              "現在のステートマシンは、既に更新処理を実行しています");
    owner.script.clear();
    // Works again, so the failed call did not leave the machine marked as updating. The two log
    // entries are the failed update and this one.
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Update", "Idle.Update"}));
}

// The refusal of the inner Update is treated as a failure of Idle's step, so a state that answers
// true in Error swallows it like any other exception.
TEST_F(KivEventStateMachineTest, ReentrantUpdatePassesThroughTheExceptionPolicy) {
    machine.SetUnhandledExceptionMode(Mode::CatchStateException);
    owner.stateErrorsHandled = true;
    Start();
    owner.script["Idle.Update"] = [&] { machine.Update(); };
    EXPECT_NO_THROW(machine.Update());
    EXPECT_EQ(TakeLog(), (Log{"Idle.Update", "Idle.Error"}));
}

TEST_F(KivEventStateMachineTest, UpdateFromAnotherThreadDuringAnUpdateIsRefused) {
    Start();
    // Two latches force the overlap: entered opens once this thread is inside Idle.Update, and
    // release holds it there until the intruder has finished.
    std::latch entered(1);
    std::latch release(1);
    owner.script["Idle.Update"] = [&] {
        entered.count_down();
        release.wait();
    };
    std::string message;
    int32_t intruderId = 0;
    std::thread intruder([&] {
        entered.wait();
        message = MessageOf<InvalidOperationException>([&] { machine.Update(); });
        Owner probeOwner;  // a machine of its own tells this thread's id
        Machine probe(&probeOwner);
        probe.SetStartState<IdleState>();
        probe.Update();
        // Written by the intruder, as is message; both are read only after the join, so no further
        // locking is needed.
        intruderId = probe.LastUpdateThreadId();
        // Until this runs, the script keeps waiting and the main thread's Update cannot return.
        release.count_down();
    });
    machine.Update();
    intruder.join();

    // Still the main thread's id: the refused call from the intruder did not overwrite it.
    const int32_t updaterId = machine.LastUpdateThreadId();
    EXPECT_NE(updaterId, intruderId);
    EXPECT_EQ(
        message,
        "現在のステートマシンは、別のスレッドによって更新処理を実行しています。[UpdaterThread=" +
            std::to_string(updaterId) + ", CurrentThread=" + std::to_string(intruderId) + "]");

    Owner sameThreadOwner;  // the id is the thread's, not the machine's
    Machine sameThread(&sameThreadOwner);
    sameThread.SetStartState<IdleState>();
    sameThread.Update();
    EXPECT_EQ(sameThread.LastUpdateThreadId(), updaterId);
}

// One row of the policy table. The fields from mode to stateAnswer set up the machine; swallowed,
// handlerCalls and stateErrorCalled are the expected outcome.
struct PolicyCase {
    const char* name;
    Mode mode;
    bool hasHandler;
    // Has no effect when hasHandler is false, because no handler is installed then.
    bool handlerAnswer;
    bool stateAnswer;
    bool swallowed;
    int handlerCalls;
    bool stateErrorCalled;
};

TEST_F(KivEventStateMachineTest, ExceptionPolicyDecidesWhetherAStateFailureReachesTheCaller) {
    // Each mode consults one party at most. In "state declines", for instance, the handler would
    // answer true but is not asked, Error returns false, and the Boom reaches the caller.
    const PolicyCase cases[] = {
        {"throw ignores both answers", Mode::ThrowException, true, true, true, false, 0, false},
        {"handler swallows", Mode::CatchException, true, true, true, true, 1, false},
        {"handler declines", Mode::CatchException, true, false, true, false, 1, false},
        {"no handler", Mode::CatchException, false, false, true, false, 0, false},
        {"state swallows", Mode::CatchStateException, true, true, true, true, 0, true},
        {"state declines", Mode::CatchStateException, true, true, false, false, 0, true},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's owner and machine, so no setting or log entry carries over from one
        // row to the next.
        Owner owner;
        Machine machine(&owner);
        machine.SetStartState<IdleState>();
        machine.Update();
        owner.log.clear();

        int handlerCalls = 0;
        const Boom* handlerSaw = nullptr;
        if (c.hasHandler) {
            machine.SetUnhandledException([&](const std::exception_ptr& exception) {
                ++handlerCalls;
                try {
                    // Rethrowing is the way to look inside an exception_ptr. The address check
                    // below relies on this raising the held object itself and not a copy.
                    std::rethrow_exception(exception);
                } catch (const Boom& boom) {
                    handlerSaw = &boom;
                }
                return c.handlerAnswer;
            });
        }
        // Set after the start, like the handler above: unlike transitions, the policy can be
        // changed on a running machine.
        machine.SetUnhandledExceptionMode(c.mode);
        owner.stateErrorsHandled = c.stateAnswer;
        owner.script["Idle.Update"] = [&] { ThrowBoom(owner, "update failed"); };

        // Stays null when Update returns normally, which is how the test recognises a swallowed
        // exception.
        const Boom* caught = nullptr;
        try {
            machine.Update();
        } catch (const Boom& boom) {
            caught = &boom;
        }
        EXPECT_EQ(caught == nullptr, c.swallowed);
        if (caught != nullptr) {
            EXPECT_EQ(caught, owner.thrown);  // the very same object, not a copy
        }
        EXPECT_EQ(handlerCalls, c.handlerCalls);
        if (handlerCalls > 0) {
            EXPECT_EQ(handlerSaw, owner.thrown);
        }
        const Log expected =
            c.stateErrorCalled ? Log{"Idle.Update", "Idle.Error"} : Log{"Idle.Update"};
        EXPECT_EQ(owner.log, expected);
    }
}

// A throwing Exit leaves Idle current and Walk pending. The next Update runs Exit again, which now
// succeeds, and only then enters Walk.
TEST_F(KivEventStateMachineTest, FailedExitIsTriedAgainOnTheNextUpdate) {
    Start();
    FailOnce("Idle.Exit");
    machine.SendEvent(EState::Walk);
    EXPECT_THROW(machine.Update(), Boom);
    EXPECT_TRUE(machine.Running());
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit"}));
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter"}));
}

TEST_F(KivEventStateMachineTest, FailedEnterLeavesTheNewStateCurrent) {
    machine.SetUnhandledExceptionMode(Mode::CatchStateException);
    owner.stateErrorsHandled = true;
    Start();
    // Walk.Enter first sends Run and then fails. By then Walk is already the current state, so its
    // Error is called, not Idle's, and the pending Run survives. The next Update goes straight to
    // "Walk.Exit" and "Run.Enter", without repeating Walk's Enter.
    FailOnce("Walk.Enter", [&] { machine.SendEvent(EState::Run); });
    machine.SendEvent(EState::Walk);
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Idle.Exit", "Walk.Enter", "Walk.Error"}));
    machine.Update();
    EXPECT_EQ(TakeLog(), (Log{"Walk.Exit", "Run.Enter"}));
}

// A failed first Enter undoes the start, including the Walk event accepted on the way. Had that
// event been kept, the second Update would go on to "Idle.Exit" and "Walk.Enter".
TEST_F(KivEventStateMachineTest, FailedFirstEnterLeavesTheMachineNotStarted) {
    FailOnce("Idle.Enter", [&] { machine.SendEvent(EState::Walk); });
    EXPECT_THROW(machine.Update(), Boom);
    EXPECT_FALSE(machine.Running());
    EXPECT_THROW(machine.SendEvent(EState::Run), InvalidOperationException);
    machine.Update();  // the start state again, not the event the failed Enter accepted
    EXPECT_TRUE(machine.Running());
    EXPECT_EQ(TakeLog(), (Log{"Idle.Enter", "Idle.Enter"}));
}

TEST_F(KivEventStateMachineTest, FailedFirstEnterIsNeverSwallowedByTheState) {
    machine.SetUnhandledExceptionMode(Mode::CatchStateException);
    owner.stateErrorsHandled = true;
    FailOnce("Idle.Enter");
    EXPECT_THROW(machine.Update(), Boom);
    // The missing "Idle.Error" shows that the state was not even asked, although it would have
    // answered true.
    EXPECT_EQ(TakeLog(), (Log{"Idle.Enter"}));
}

TEST(KivEventStateMachineExceptionTest, HandlingNothingIsRefused) {
    Owner owner;
    ProbeMachine machine(&owner);
    try {
        // nullptr converts to an empty std::exception_ptr, which holds no exception to handle.
        machine.DoHandleException(nullptr);
        FAIL() << "an empty exception was accepted";
    } catch (const ArgumentNullException& exception) {
        EXPECT_EQ(exception.ParamName(), "exception");
        EXPECT_STREQ(exception.what(), "Value cannot be null. (Parameter 'exception')");
    }
}

TEST(KivEventStateMachineCreationTest, HookBuildsEachStateOnceInOrderOfMention) {
    Owner owner;
    HookMachine machine(&owner);
    machine.AddTransition<IdleState, LabelledState>(EState::Jump);
    machine.AddAnyTransition<IdleState>(EState::Idle);
    machine.SetStartState<IdleState>();
    // The three calls mention five states, counting AnyState for the any-transition, but IdleState
    // is requested only once. The source comes before the target, and AnyState is built through
    // the hook as well.
    EXPECT_EQ(machine.requested,
              (std::vector<std::type_index>{typeid(IdleState), typeid(LabelledState),
                                            typeid(Machine::AnyState)}));
    machine.Update();
    machine.SendEvent(EState::Jump);
    machine.Update();
    // The label exists only in the hook's make_unique call, so this entry proves that the hook's
    // instance is the one in use.
    EXPECT_EQ(owner.log, (Log{"Idle.Enter", "Idle.Exit", "Labelled by hook.Enter"}));
}

TEST(KivEventStateMachineCreationTest, StateThatCannotBeBuiltIsRefused) {
    const std::string expected = "ステートクラスのインスタンスの生成に失敗しました";
    Owner owner;
    HookMachine refusing(&owner);
    // A type_info object lives until the program ends, so keeping its address is valid.
    refusing.refused = &typeid(WalkState);
    EXPECT_EQ(MessageOf<InvalidOperationException>(
                  [&] { refusing.AddAnyTransition<WalkState>(EState::Walk); }),
              expected);
    // The second attempt fails in the same way, so the earlier failure left no usable WalkState
    // registered.
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { refusing.SetStartState<WalkState>(); }),
              expected);

    HookMachine wrongClass(&owner);
    // A non-null instance is not enough: the hook returns a JumpState for IdleState, which has to
    // be refused like a null one.
    wrongClass.answerWithWrongClass = true;
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { wrongClass.SetStartState<IdleState>(); }),
              expected);

    Machine noHook(&owner);  // LabelledState has no parameterless constructor
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { noHook.SetStartState<LabelledState>(); }),
              expected);
}

}  // namespace
