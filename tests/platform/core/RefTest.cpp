/*
 * Checks when a Ref to an object or component turns false, and what else ends with its target.
 * Destroy only records a request; the following RunFrames(1) carries it out, so the tests look at
 * the state on both sides of that call. Recorder components write their callbacks to a trace,
 * which shows how often teardown ran. An Engine is created before any object in each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/Recorder.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::Ref;

TEST(Ref, StaysLiveUntilTheEndOfTheFrameOfTheDestroyThenTestsFalse) {
    testing_support::Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* object = GameObject::Create("Crate");
    auto* component = object->AddComponent<testing_support::Recorder>(trace, "R");
    const Ref<GameObject> objectRef(object);
    const Ref<testing_support::Recorder> componentRef(component);
    // A Ref to a derived component converts to one of its base type and must follow the same
    // lifetime.
    const Ref<platform::Component> baseRef = componentRef;

    // Destroying the object takes its components with it, so all three references have to turn
    // false together.
    platform::Destroy(object);
    EXPECT_TRUE(objectRef) << "destruction is deferred to the end of the frame";
    EXPECT_TRUE(object->IsDestroyRequested());
    engine.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(objectRef.Get(), nullptr);

    // A new object in the freed slot is not mistaken for the old one.
    GameObject* next = GameObject::Create("Next");
    // The old Ref must stay false even if the new object reuses the same memory, so comparing
    // addresses would not be enough.
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<GameObject>(next));
}

TEST(Ref, EmptyAndComparisons) {
    Engine engine;
    const Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    // A default Ref and one made from a null pointer are the same empty value.
    EXPECT_EQ(empty, Ref<GameObject>(nullptr));
    GameObject* object = GameObject::Create("A");
    EXPECT_EQ(Ref<GameObject>(object), Ref<GameObject>(object));
    EXPECT_NE(Ref<GameObject>(object), empty);
    // A Ref can also be compared directly with a raw pointer.
    EXPECT_TRUE(Ref<GameObject>(object) == object);
}

TEST(Ref, DestroyingOneComponentLeavesTheObject) {
    testing_support::Trace trace;
    Engine engine;
    GameObject* object = GameObject::Create("A");
    auto* a = object->AddComponent<testing_support::Recorder>(trace, "A");
    object->AddComponent<testing_support::Recorder>(trace, "B");
    const Ref<testing_support::Recorder> aRef(a);
    platform::Destroy(a);
    platform::Destroy(a);  // a second request is harmless
    engine.RunFrames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(object->ComponentCount(), 2u);  // the transform and B
    // Two requests in one frame still lead to a single OnDestroy.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "A.OnDestroy"), 1);
}

TEST(Ref, SubscriptionsTiedToAnOwnerEndWithIt) {
    testing_support::Trace trace;
    Engine engine;
    GameObject* object = GameObject::Create("Listener");
    auto* component = object->AddComponent<testing_support::Recorder>(trace, "L");
    // The callbacks do nothing, because the test looks only at the disposed state. The local
    // variables share that state with what was added to Disposables, so they can be asked after
    // the owner is gone.
    platform::Subscription onComponent([] {});
    platform::Subscription onObject([] {});
    component->Disposables().Add(onComponent);
    object->Disposables().Add(onObject);
    platform::Destroy(object);
    // The request alone must not end the subscription, since the owner lives until the end of the
    // frame.
    EXPECT_FALSE(onComponent.IsDisposed());
    engine.RunFrames(1);
    EXPECT_TRUE(onComponent.IsDisposed());
    EXPECT_TRUE(onObject.IsDisposed());
}

}  // namespace
