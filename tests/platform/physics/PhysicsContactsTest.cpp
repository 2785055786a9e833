/*
 * Checks who hears which trigger callback, and in what order, by comparing the text trace that
 * ContactLog components write with an expected list. Make places a logged object with one
 * collider, tests move or alter it between frames, and Step runs a frame and hands back what was
 * logged. A pair is told enter once, then stay at each step, then exit, with the older collider
 * hearing first. The trace is declared before the engine throughout, so it is still there when the
 * engine tears its objects down.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/Recorder.h"

namespace {

using platform::BoxCollider;
using platform::CharacterController;
using platform::Collider;
using platform::Engine;
using platform::GameObject;
using platform::SphereCollider;
using platform::Vector3;
using testing_support::ContactLog;
using testing_support::Step;
using testing_support::Trace;

// The shapes keep their default sizes: spheres have a radius of 0.5 and boxes are one unit wide,
// so two of them along an axis overlap when their centres are less than 1 apart.
enum class Kind { TriggerSphere, SolidSphere, SolidBox, Controller };

// A logged object at `position` with one collider of `kind`.
GameObject* Make(const std::string& name, Kind kind, const Vector3& position, Trace& trace) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<ContactLog>(trace);
    switch (kind) {
        case Kind::TriggerSphere:
            object->AddComponent<SphereCollider>()->SetIsTrigger(true);
            break;
        case Kind::SolidSphere:
            object->AddComponent<SphereCollider>();
            break;
        case Kind::SolidBox:
            object->AddComponent<BoxCollider>();
            break;
        case Kind::Controller:
            object->AddComponent<CharacterController>();
            break;
    }
    return object;
}

TEST(PhysicsTriggers, ContactsAreReportedInThePhysicsStepBetweenStartAndUpdate) {
    Trace trace;
    Engine engine;
    GameObject* a = Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    a->AddComponent<testing_support::Recorder>(trace, "A");
    Make("B", Kind::SolidSphere, {0.5f, 0, 0}, trace);
    // Drops whatever was logged while the objects were being built, so that the comparison covers
    // the one frame alone.
    trace.clear();
    engine.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"A.Start", "A.TriggerEnter(B)", "B.TriggerEnter(A)", "A.Update",
                            "A.LateUpdate"}));
}

// Carries only the parameter. The engine is made in the test body, so every kind starts from an
// empty world.
class PhysicsTriggerPairs : public ::testing::TestWithParam<Kind> {};

TEST_P(PhysicsTriggerPairs, EnterOnFirstOverlapStayWhileOverlappingExitWhenApart) {
    Trace trace;
    Engine engine;
    Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    GameObject* b = Make("B", GetParam(), {5, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), Trace{});

    // From 5 units apart to 0.6, which is less than the reach of 0.5 + 0.5 = 1, so the overlap
    // begins here. A was created first and is told first.
    b->transform().SetPosition({0.6f, 0, 0});
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerStay(B)", "B.TriggerStay(A)"}));
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerStay(B)", "B.TriggerStay(A)"}));

    b->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerExit(B)", "B.TriggerExit(A)"}));
    EXPECT_EQ(Step(engine, trace), Trace{});
}

// The lambda's results become part of the test names, so they must be unique and made of letters
// and digits. A kind added to the values needs its own case here, or it shares the default's name.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerPairs,
                         ::testing::Values(Kind::TriggerSphere, Kind::SolidBox, Kind::Controller),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Kind::TriggerSphere:
                                     return "Trigger";
                                 case Kind::SolidBox:
                                     return "Solid";
                                 default:
                                     return "CharacterController";
                             }
                         });

TEST(PhysicsTriggers, OverlappingBoundsAreNotEnoughShapesMustOverlap) {
    Trace trace;
    Engine engine;
    Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    // Boxes around the two spheres overlap; the spheres (1.06 apart, radii 0.5) do not.
    Make("Diagonal", Kind::SolidSphere, {0.75f, 0.75f, 0}, trace);
    // A long thin box turned 45 degrees about Y lies along (1, 0, -1): its bounds cover both
    // spheres below, its shape only the first.
    GameObject* bar = GameObject::Create("Bar");
    bar->AddComponent<ContactLog>(trace);
    auto* box = bar->AddComponent<BoxCollider>();
    box->SetSize({4, 0.2f, 0.2f});
    box->SetIsTrigger(true);
    bar->transform().SetPositionAndRotation({10, 0, 0}, platform::Quat::Euler(0, 45, 0));
    // Both spheres are 1.41 from the bar's centre. This one lies along the bar, within its half
    // length of 2. The next lies square to it, well past the 0.1 + 0.5 = 0.6 at which they would
    // touch, though the bar's bounds reach about 1.48 along X and Z.
    Make("OnBar", Kind::SolidSphere, {11, 0, -1}, trace);
    Make("BesideBar", Kind::SolidSphere, {11, 0, 1}, trace);
    // Takes up the enters, so the step compared below holds stays only. Any wrongly found pair
    // would show there as well.
    engine.RunFrames(1);
    EXPECT_EQ(Step(engine, trace), (Trace{"Bar.TriggerStay(OnBar)", "OnBar.TriggerStay(Bar)"}));
}

TEST(PhysicsTriggers, SolidPairsWithoutAControllerAndCollidersOfOneObjectReportNothing) {
    Trace trace;
    Engine engine;
    Make("BoxA", Kind::SolidBox, {0, 0, 0}, trace);
    Make("BoxB", Kind::SolidBox, {0.5f, 0, 0}, trace);
    GameObject* both = Make("Both", Kind::TriggerSphere, {5, 0, 0}, trace);
    both->AddComponent<BoxCollider>();
    // The trace is not cleared between these two frames, so an enter in the first or a stay in the
    // second would both be seen.
    engine.RunFrames(2);
    EXPECT_EQ(trace, Trace{});
}

// Whichever object's collider is older hears first; colliders entering together are reported
// in the order they were created, whatever their places in memory.
TEST(PhysicsTriggers, CollidersEnteringInOneStepAreReportedInCreationOrder) {
    for (const bool triggerFirst : {true, false}) {
        Trace trace;
        Engine engine;
        if (triggerFirst) {
            Make("T", Kind::TriggerSphere, {0, 0, 0}, trace);
        }
        // X and Y start out of reach of T, so the first frame reports nothing and both enter
        // together in the second.
        GameObject* x = Make("X", Kind::SolidSphere, {5, 0, 0}, trace);
        GameObject* y = Make("Y", Kind::SolidSphere, {-5, 0, 0}, trace);
        if (!triggerFirst) {
            Make("T", Kind::TriggerSphere, {0, 0, 0}, trace);
        }
        engine.RunFrames(1);
        // Y is moved before X, yet X is expected first: the order follows creation, not the order
        // of the moves. At 1.2 apart the two do not touch each other.
        y->transform().SetPosition({-0.6f, 0, 0});
        x->transform().SetPosition({0.6f, 0, 0});
        // Pairs are sorted by their older collider, then by the younger one. With T first they are
        // (T, X), (T, Y); with T last they are (X, T), (Y, T), and T then hears second in each.
        const Trace expected = triggerFirst ? Trace{"T.TriggerEnter(X)", "X.TriggerEnter(T)",
                                                    "T.TriggerEnter(Y)", "Y.TriggerEnter(T)"}
                                            : Trace{"X.TriggerEnter(T)", "T.TriggerEnter(X)",
                                                    "Y.TriggerEnter(T)", "T.TriggerEnter(Y)"};
        EXPECT_EQ(Step(engine, trace), expected) << "trigger created first: " << triggerFirst;
    }
}

// The ways a collider can drop out of the world while it still overlaps another. They differ from
// moving apart, which does give an exit.
enum class Leave { DisableCollider, DeactivateObject, DestroyObject };

class PhysicsLeavingCollider : public ::testing::TestWithParam<Leave> {};

TEST_P(PhysicsLeavingCollider, EndsItsPairsWithoutExitOnEitherSideAndRejoinsWithEnter) {
    Trace trace;
    Engine engine;
    Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    GameObject* b = Make("B", Kind::SolidBox, {0.6f, 0, 0}, trace);
    engine.RunFrames(2);
    ASSERT_EQ(trace.size(), 4u) << "enter, then stay, on both sides";

    switch (GetParam()) {
        case Leave::DisableCollider:
            b->GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            b->SetActive(false);
            break;
        case Leave::DestroyObject:
            // Found through the argument's namespace, platform, as no using-declaration names it.
            Destroy(b);
            break;
    }
    // The pair is forgotten silently: neither the collider that left nor the one that stayed is
    // told, now or a step later, and the world's count falls to zero.
    EXPECT_EQ(Step(engine, trace), Trace{});
    EXPECT_EQ(Step(engine, trace), Trace{});
    EXPECT_EQ(engine.GetModule<platform::PhysicsWorld>().ContactCount(), 0u);

    // A destroyed object cannot come back and `b` must not be used again, so a new box on the
    // other side shows that A still takes contacts.
    if (GetParam() == Leave::DestroyObject) {
        Make("C", Kind::SolidBox, {-0.6f, 0, 0}, trace);
        EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerEnter(C)", "C.TriggerEnter(A)"}));
        return;
    }
    // Each case switched off only one of these two; the other call sets what already holds. The
    // pair starts afresh, so an enter is expected and not a stay.
    b->GetComponent<BoxCollider>()->SetEnabled(true);
    b->SetActive(true);
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLeavingCollider,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject,
                                           Leave::DestroyObject),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Leave::DisableCollider:
                                     return "Disabled";
                                 case Leave::DeactivateObject:
                                     return "Deactivated";
                                 default:
                                     return "Destroyed";
                             }
                         });

// Destroys `victim` when it hears its first trigger enter.
class DestroyOnEnter : public platform::Component, public platform::ContactReceiver {
public:
    explicit DestroyOnEnter(GameObject* victim) : _victim(victim) {}

protected:
    void OnTriggerEnter(Collider&) override {
        // Cleared after the first use, so later enters do not ask for the same object to be
        // destroyed again.
        if (_victim != nullptr) {
            Destroy(_victim);
            _victim = nullptr;
        }
    }

private:
    GameObject* _victim;
};

TEST(PhysicsTriggers, AColliderDestroyedByACallbackHearsNothingMoreInThatStep) {
    Trace trace;
    Engine engine;
    GameObject* t = Make("T", Kind::TriggerSphere, {0, 0, 0}, trace);
    Make("X", Kind::SolidSphere, {0.6f, 0, 0}, trace);
    GameObject* y = Make("Y", Kind::SolidSphere, {-0.6f, 0, 0}, trace);
    // T is the oldest and X is older than Y, so the pair with X is told first and its callback
    // destroys Y. The pair with Y, still waiting in the same step, is then dropped for both sides:
    // T does not hear of Y either.
    t->AddComponent<DestroyOnEnter>(y);
    EXPECT_EQ(Step(engine, trace), (Trace{"T.TriggerEnter(X)", "X.TriggerEnter(T)"}));
    EXPECT_EQ(Step(engine, trace), (Trace{"T.TriggerStay(X)", "X.TriggerStay(T)"}));
}

class Thrower : public platform::Component, public platform::ContactReceiver {
protected:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("contact handler broke"); }
};

TEST(PhysicsTriggers, OnlyEnabledReceiversHearAndAThrowingOneStopsNoOther) {
    platform::LogCapture log;
    Trace disabledTrace;
    Trace trace;
    Engine engine;
    GameObject* a = GameObject::Create("A");
    // The order on A matters: a disabled log, then the thrower, then a working log. The working
    // one is reached only if the exception is caught around the single receiver. The disabled log
    // has its own trace, so the two cannot be mistaken for each other.
    a->AddComponent<ContactLog>(disabledTrace)->SetEnabled(false);
    a->AddComponent<Thrower>();
    a->AddComponent<ContactLog>(trace);
    a->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Make("B", Kind::SolidSphere, {0.5f, 0, 0}, trace);
    engine.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    EXPECT_EQ(disabledTrace, Trace{});
    EXPECT_TRUE(log.Contains("contact handler broke"));
}

// Receivers are found on an object as its components come and go, between steps or during one.
TEST(PhysicsTriggers, ReceiversAddedOrRemovedLaterHearFromTheNextContact) {
    Trace trace;
    Engine engine;
    GameObject* quiet = GameObject::Create("Quiet");
    quiet->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Make("B", Kind::SolidSphere, {0.5f, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), (Trace{"B.TriggerEnter(Quiet)"}));

    // The pair already exists, so the newcomer's first callback is a stay. It gets no enter to
    // make up for the one it missed.
    auto* log = quiet->AddComponent<ContactLog>(trace);
    EXPECT_EQ(Step(engine, trace), (Trace{"Quiet.TriggerStay(B)", "B.TriggerStay(Quiet)"}));

    platform::Destroy(log);
    EXPECT_EQ(Step(engine, trace), (Trace{"B.TriggerStay(Quiet)"}));
    quiet->AddComponent<ContactLog>(trace);
    EXPECT_EQ(Step(engine, trace), (Trace{"Quiet.TriggerStay(B)", "B.TriggerStay(Quiet)"}));
}

// A still collider is not described again at every step, yet a change of its size, or a move
// of an ancestor that carries it along, is taken up by the next step.
TEST(PhysicsTriggers, AResizeOrAMovedParentIsTakenUpByTheNextStep) {
    Trace trace;
    Engine engine;
    GameObject* a = Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    Make("B", Kind::SolidSphere, {1.5f, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), Trace{});
    // The reach grows from 0.5 + 0.5 = 1 to 1.2 + 0.5 = 1.7, past the distance of 1.5. Moving the
    // centre to x = -2 then makes the distance 3.5 and parts them.
    a->GetComponent<SphereCollider>()->SetRadius(1.2f);
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    a->GetComponent<SphereCollider>()->SetCenter({-2, 0, 0});
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerExit(B)", "B.TriggerExit(A)"}));

    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition({20, 0, 0});
    GameObject* load = Make("Load", Kind::SolidSphere, {20, 0, 0}, trace);
    // The load must keep its place in the world when it is parented, so that it sits on the
    // carrier and arrives at x = 30 with it. Taken as an offset, its 20 would carry it to 50, past
    // the gate.
    load->transform().SetParent(&carrier->transform(), true);
    Make("Gate", Kind::TriggerSphere, {30, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), Trace{});
    carrier->transform().SetPosition({30, 0, 0});
    EXPECT_EQ(Step(engine, trace), (Trace{"Load.TriggerEnter(Gate)", "Gate.TriggerEnter(Load)"}));
}

// Runs a physics step from inside a contact callback, which the world refuses.
class Restepper : public platform::Component, public platform::ContactReceiver {
protected:
    void OnTriggerEnter(Collider&) override {
        // This runs while the world is in the middle of its own step. The call must come back
        // without reporting anything, or the trace would hold extra callbacks.
        Engine::Current()->GetModule<platform::PhysicsWorld>().Step();
    }
};

TEST(PhysicsTriggers, AStepFromInsideACallbackIsRefusedAndTheRunningStepGoesOn) {
    platform::LogCapture log;
    Trace trace;
    Engine engine;
    GameObject* a = Make("A", Kind::TriggerSphere, {0, 0, 0}, trace);
    a->AddComponent<Restepper>();
    Make("B", Kind::SolidSphere, {0.5f, 0, 0}, trace);
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
    // One enter reaches A, so there is one refused call and one error.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 1u);
    EXPECT_EQ(Step(engine, trace), (Trace{"A.TriggerStay(B)", "B.TriggerStay(A)"}));
}

// Creates a collider overlapping the origin during its first Update.
class Spawner : public platform::Component {
public:
    explicit Spawner(Trace& trace) : _trace(trace) {}

protected:
    void Update() override {
        if (!_done) {
            // Set before the object is made, and keeps later frames from adding a second one.
            _done = true;
            Make("Late", Kind::SolidSphere, {0.5f, 0, 0}, _trace);
        }
    }

private:
    Trace& _trace;
    bool _done = false;
};

TEST(PhysicsTriggers, AColliderCreatedDuringAFrameTakesPartFromTheNextStep) {
    Trace trace;
    Engine engine;
    Make("T", Kind::TriggerSphere, {0, 0, 0}, trace);
    GameObject::Create("Spawner")->AddComponent<Spawner>(trace);
    // Update runs after the physics step of the same frame, so Late does not exist yet when this
    // step looks for contacts.
    EXPECT_EQ(Step(engine, trace), Trace{});
    EXPECT_EQ(Step(engine, trace), (Trace{"T.TriggerEnter(Late)", "Late.TriggerEnter(T)"}));
}

TEST(PhysicsTriggers, CapsuleFollowsItsAxisAndTheObjectsScale) {
    Trace trace;
    Engine engine;
    // A capsule along X, 2 long, on an object scaled 3 along X: it reaches 3 units either way.
    GameObject* rod = GameObject::Create("Rod");
    rod->AddComponent<ContactLog>(trace);
    auto* capsule = rod->AddComponent<platform::CapsuleCollider>();
    capsule->SetDirection(platform::CapsuleCollider::Axis::X);
    capsule->SetRadius(0.2f);
    capsule->SetIsTrigger(true);
    rod->transform().SetLocalScale({3, 1, 1});
    // Near is within 3 + 0.5 = 3.5 of the centre, Far at 3.7 is not. Above is 0.8 away, past 0.2 +
    // 0.5 = 0.7, so it also shows that the scale along X lengthens the capsule without thickening
    // it; a radius scaled to 0.6 would reach it.
    Make("Near", Kind::SolidSphere, {3.2f, 0, 0}, trace);
    Make("Far", Kind::SolidSphere, {-3.7f, 0, 0}, trace);
    Make("Above", Kind::SolidSphere, {0, 0.8f, 0}, trace);
    EXPECT_EQ(Step(engine, trace), (Trace{"Rod.TriggerEnter(Near)", "Near.TriggerEnter(Rod)"}));
}

}  // namespace
