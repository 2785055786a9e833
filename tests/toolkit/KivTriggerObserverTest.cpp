/*
 * Checks that a component passes its object's trigger contacts on as three streams: enter, stay
 * and exit. The fixture places a trigger sphere with the observer at the origin, and tests move,
 * add or destroy other spheres around it. Subscribers write each emission into a shared trace, and
 * stepping one frame returns what that frame emitted. Subscribing late or disabling the observer
 * loses emissions for good, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "support/Recorder.h"
#include "support/SubscriptionScope.h"
#include "toolkit/KivTriggerObserver.h"

namespace {
testing_support::SubscriptionScope subs;

using platform::Collider;
using platform::GameObject;
using platform::SphereCollider;
using platform::Vector3;
using testing_support::Trace;
using toolkit::KivTriggerObserver;

// The tests rely on distance alone: a sphere 0.5 away from the volume overlaps it, one 5 away does
// not.
GameObject* MakeSphere(const std::string& name, const Vector3& position, bool trigger) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<SphereCollider>()->SetIsTrigger(trigger);
    return object;
}

class KivTriggerObserverTest : public ::testing::Test {
protected:
    KivTriggerObserverTest() {
        volume = MakeSphere("Volume", {0, 0, 0}, true);
        observer = volume->AddComponent<KivTriggerObserver>();
    }

    // Records every emission of the three streams as "phase:Name".
    void SubscribeAll() {
        observer->TriggerEnterObserver().Subscribe(subs, [this](Collider* c) { Note("enter", c); });
        observer->TriggerStayObserver().Subscribe(subs, [this](Collider* c) { Note("stay", c); });
        observer->TriggerExitObserver().Subscribe(subs, [this](Collider* c) { Note("exit", c); });
    }
    // The name is read during the emission, so the trace keeps plain text and stays usable after
    // the collider is destroyed.
    void Note(const char* phase, Collider* other) {
        trace.push_back(std::string(phase) + ":" + other->gameObject().Name());
    }
    Trace Step() {
        // Clearing first limits the result to this frame; emissions from frames run directly on
        // the engine are dropped here too.
        trace.clear();
        engine.RunFrames(1);
        return trace;
    }

    Trace trace;  // outlives the engine and the subscriptions that write to it
    platform::Engine engine;
    GameObject* volume;
    KivTriggerObserver* observer;
};

TEST_F(KivTriggerObserverTest, PassesEachContactPhaseOnToItsStream) {
    SubscribeAll();
    GameObject* visitor = MakeSphere("Visitor", {5, 0, 0}, false);
    EXPECT_EQ(Step(), Trace{});
    visitor->transform().SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(), Trace{"enter:Visitor"});
    EXPECT_EQ(Step(), Trace{"stay:Visitor"});
    // Leaving is reported once, in the first step after the move, and the step after that is
    // silent.
    visitor->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Step(), Trace{"exit:Visitor"});
    EXPECT_EQ(Step(), Trace{});
}

TEST_F(KivTriggerObserverTest, TwoCollidersEnteringInOneStepAreTwoEmissionsInTheEnginesOrder) {
    SubscribeAll();
    MakeSphere("First", {0.5f, 0, 0}, false);
    // This one is a trigger itself, which shows that the volume reports trigger and solid
    // colliders alike.
    MakeSphere("Second", {-0.5f, 0, 0}, true);
    EXPECT_EQ(Step(), (Trace{"enter:First", "enter:Second"}));
}

TEST_F(KivTriggerObserverTest, ALateSubscriberHearsOnlyTheFollowingStays) {
    MakeSphere("Visitor", {0.5f, 0, 0}, false);
    engine.RunFrames(1);  // the contact begins with nobody listening: its enter is lost
    SubscribeAll();
    EXPECT_EQ(Step(), Trace{"stay:Visitor"});
    EXPECT_EQ(Step(), Trace{"stay:Visitor"});
}

TEST_F(KivTriggerObserverTest, ADestroyedObjectsStreamsFallSilent) {
    SubscribeAll();
    GameObject* visitor = MakeSphere("Visitor", {0.5f, 0, 0}, false);
    MakeSphere("Other", {-0.5f, 0, 0}, false);
    // The first frame brings both enters and the second a stay, so both contacts are established
    // before one is destroyed.
    engine.RunFrames(2);
    Destroy(visitor);
    EXPECT_EQ(Step(), Trace{"stay:Other"}) << "no exit for the destroyed visitor";

    // The observer goes with its object, so the contact with Other ends without an exit. Both
    // fixture pointers dangle once the next frame has run.
    Destroy(volume);
    EXPECT_EQ(Step(), Trace{});
    EXPECT_EQ(Step(), Trace{});
}

TEST_F(KivTriggerObserverTest, ADisabledObserverEmitsNothing) {
    SubscribeAll();
    MakeSphere("Visitor", {0.5f, 0, 0}, false);
    // The contact begins while the observer is off. Its enter is not replayed on enabling, and
    // since the contact is already under way the next step reports a stay.
    observer->SetEnabled(false);
    EXPECT_EQ(Step(), Trace{});
    observer->SetEnabled(true);
    EXPECT_EQ(Step(), Trace{"stay:Visitor"});
}

}  // namespace
