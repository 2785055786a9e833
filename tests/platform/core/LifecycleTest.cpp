/*
 * Tests the life of objects and components from creation to release. Recorder components write
 * their hook calls to a trace, and the tests compare it after creating, activating, disabling or
 * destroying objects and running frames. Awake and OnEnable come at once on an active object,
 * Start waits for a frame, and Destroy only marks its target until the end of the frame. Later
 * tests cover prefabs, searches, and the order in which subscriptions tied to objects end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

namespace {

using platform::Engine;
using platform::GameObject;
using testing_support::Recorder;
using testing_support::Trace;

TEST(Lifecycle, CallsEachHookInOrderOverAnObjectsLife) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* object = GameObject::Create("Hero");
    object->AddComponent<Recorder>(trace, "A");
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable"}));

    engine.RunFrames(2);
    platform::Destroy(object);
    // Destroy has been called but the trace shows no teardown yet; that waits for the next frame.
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                            "A.Update", "A.LateUpdate"}));
    trace.clear();
    engine.RunFrames(1);
    // The doomed object gets no further Update or LateUpdate, only its teardown hooks.
    EXPECT_EQ(trace, (Trace{"A.OnDisable", "A.OnDestroy"}));
}

// Adds a component to a new object from inside Update, once.
class Spawner : public platform::Component {
public:
    explicit Spawner(Trace& trace) : _trace(trace) {}

protected:
    void Update() override {
        if (!_spawned) {
            // Creates the object once, so the second frame's trace holds the calls of a single
            // Recorder.
            _spawned = true;
            GameObject::Create("Late")->AddComponent<Recorder>(_trace, "Late");
        }
    }

private:
    Trace& _trace;
    bool _spawned = false;
};

TEST(Lifecycle, AComponentCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Trace trace;
    Engine engine;
    GameObject::Create("Spawner")->AddComponent<Spawner>(trace);
    engine.RunFrames(1);
    // The new component wakes inside the spawner's Update, but gets neither Start nor Update in
    // that frame.
    EXPECT_EQ(trace, (Trace{"Late.Awake", "Late.OnEnable"}));
    trace.clear();
    engine.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST(Lifecycle, ActivationWakesOnceAndTogglesEnableHooks) {
    Trace trace;
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // The parent is switched off before the component is added, so the child is inactive through
    // its parent and Awake is held back.
    parent->SetActive(false);
    child->AddComponent<Recorder>(trace, "C");
    engine.RunFrames(1);
    EXPECT_TRUE(trace.empty()) << "an inactive object's component neither wakes nor runs";

    parent->SetActive(true);
    engine.RunFrames(1);
    // Toggling repeats OnDisable and OnEnable at once, without a frame, while Awake and Start are
    // not repeated.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(trace, (Trace{"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate",
                            "C.OnDisable", "C.OnEnable"}));
    // The child's own flag was never changed; its parent alone decided whether it was active.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST(Lifecycle, DisabledComponentGetsNoFrameCallsButKeepsItsObjectRunning) {
    Trace trace;
    Engine engine;
    GameObject* object = GameObject::Create("Object");
    auto* a = object->AddComponent<Recorder>(trace, "A");
    object->AddComponent<Recorder>(trace, "B");
    // Disabled before its first frame, so A has woken but its Start is still owed.
    a->SetEnabled(false);
    trace.clear();
    engine.RunFrames(1);
    EXPECT_EQ(trace, (Trace{"B.Start", "B.Update", "B.LateUpdate"}));
    a->SetEnabled(true);
    engine.RunFrames(1);
    // A was added before B and keeps its earlier place after being enabled again, so B still comes
    // last.
    EXPECT_EQ(trace.back(), "B.LateUpdate");
    // The postponed Start arrives in the first frame after enabling.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A.Start"), trace.end());
}

// Destroys another object during its own Update.
class Killer : public platform::Component {
public:
    explicit Killer(GameObject* victim) : _victim(victim) {}

protected:
    void Update() override { platform::Destroy(_victim.Get()); }

private:
    // Held as a Ref, not a raw pointer, because the victim can be gone before this component is.
    platform::Ref<GameObject> _victim;
};

TEST(Lifecycle, AnObjectDestroyedDuringTheFrameTakesNoFurtherCallsAndDiesAtTheEnd) {
    Trace trace;
    Engine engine;
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    GameObject* child = GameObject::Create("VictimChild", &victim->transform());
    // The killer's component is older, so it updates first and the child never updates.
    killer->AddComponent<Killer>(victim);
    child->AddComponent<Recorder>(trace, "Child");
    trace.clear();
    const platform::Ref<GameObject> victimRef(victim);
    engine.RunFrames(1);
    // Start runs before the first Update, so the child still gets it. From then on the pending
    // destruction of its parent shuts it out of Update and LateUpdate.
    EXPECT_EQ(trace, (Trace{"Child.Start", "Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    // The victim took its child with it, which leaves the killer.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u);
}

TEST(Lifecycle, PrefabTreeWakesAfterItIsBuiltSoAwakeSeesItsSiblings) {
    Trace trace;
    Engine engine;
    bool sawSibling = false;
    struct Looker : platform::Component {
        explicit Looker(bool& saw) : saw(saw) {}
        // Looker is added before Recorder, so waking it inside AddComponent would find no sibling.
        // It finds one because the prefab's tree is woken when building is done.
        void Awake() override { saw = gameObject().GetComponent<Recorder>() != nullptr; }
        bool& saw;
    };
    const platform::Prefab prefab("Pair", [&] {
        GameObject* root = GameObject::Create("Pair");
        root->AddComponent<Looker>(sawSibling);
        root->AddComponent<Recorder>(trace, "R");
        root->transform().SetPosition({1, 2, 3});
        return root;
    });
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // With false the prefab's position counts as local to the new parent: 1 + 10 = 11.
    GameObject* copy = platform::Instantiate(prefab, &holder->transform(), false);
    EXPECT_TRUE(sawSibling);
    EXPECT_EQ(trace, (Trace{"R.Awake", "R.OnEnable"}));
    EXPECT_EQ(copy->transform().Parent(), &holder->transform());
    EXPECT_FLOAT_EQ(copy->transform().Position().x, 11.0f);

    // With true the copy keeps its world position, so x stays 1 although the parent is at 10.
    GameObject* kept = platform::Instantiate(prefab, &holder->transform(), true);
    EXPECT_FLOAT_EQ(kept->transform().Position().x, 1.0f);
}

TEST(Lifecycle, GetComponentsInChildrenWalksDepthFirstInHierarchyOrder) {
    Trace trace;
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* a1 = GameObject::Create("A1", &a->transform());
    GameObject* b = GameObject::Create("B", &root->transform());
    // Components are added in an order unlike the tree's, so the result must come from the
    // hierarchy and not from creation.
    for (GameObject* o : {b, a1, a, root}) {
        o->AddComponent<Recorder>(trace, o->Name());
    }
    a->SetActive(false);

    auto names = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (Recorder* r : found) {
            out.push_back(r->gameObject().Name());
        }
        return out;
    };
    // Switching A off also hides A1 below it, as the default search leaves out inactive branches.
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>()),
              (std::vector<std::string>{"Root", "B"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"Root", "A", "A1", "B"}));
    // Moving B to the front changes the walk, which shows that sibling order is followed.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(names(root->GetComponentsInChildren<Recorder>(true)),
              (std::vector<std::string>{"Root", "B", "A", "A1"}));
}

TEST(Lifecycle, FindFirstObjectByTypeTakesTheFirstLiveActiveExactMatch) {
    Trace trace;
    Engine engine;
    // Adds nothing to Recorder except a type of its own, to tell an exact match from a derived
    // one.
    struct Special : Recorder {
        using Recorder::Recorder;
    };
    GameObject* first = GameObject::Create("First");
    first->AddComponent<Special>(trace, "S1");
    GameObject::Create("Plain")->AddComponent<Recorder>(trace, "R");
    GameObject::Create("Second")->AddComponent<Special>(trace, "S2");

    // "First" is older and its Special is a Recorder too, but the search wants the exact type and
    // passes it over.
    EXPECT_EQ(platform::FindFirstObjectByType<Recorder>()->gameObject().Name(), "Plain");
    EXPECT_EQ(platform::FindFirstObjectByType<Special>()->gameObject().Name(), "First");
    // Deactivating the first holder is enough for the search to move on to the next.
    first->SetActive(false);
    EXPECT_EQ(platform::FindFirstObjectByType<Special>()->gameObject().Name(), "Second");
}

// A singleton looked up in the frame its holder was told to go must not be handed out, whether
// the object or only the component is going.
TEST(Lifecycle, FindFirstObjectByTypeSkipsWhatIsAboutToBeDestroyed) {
    Trace trace;
    Engine engine;
    GameObject* dying = GameObject::Create("Dying");
    dying->AddComponent<Recorder>(trace, "A");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* b = keeper->AddComponent<Recorder>(trace, "B");
    GameObject::Create("Last")->AddComponent<Recorder>(trace, "C");

    platform::Destroy(dying);
    // No frame has run since Destroy, so the object still exists; the pending request alone
    // excludes it.
    EXPECT_EQ(platform::FindFirstObjectByType<Recorder>()->gameObject().Name(), "Keeper");
    // Here just the component goes. Its object stays alive, yet the search must skip to the last
    // one.
    platform::Destroy(b);
    EXPECT_EQ(platform::FindFirstObjectByType<Recorder>()->gameObject().Name(), "Last");
    engine.RunFrames(1);
    // The answer is the same once the pending objects are really gone.
    EXPECT_EQ(platform::FindFirstObjectByType<Recorder>()->gameObject().Name(), "Last");
}

// Tied subscriptions end at the end of the frame, after OnDisable and OnDestroy (which may still
// use them) and before the memory goes; the component's own end before its object's.
TEST(Lifecycle, TiedSubscriptionsEndAfterOnDestroyComponentsFirst) {
    Trace trace;
    Engine engine;
    GameObject* object = GameObject::Create("Hero");
    auto* component = object->AddComponent<Recorder>(trace, "A");
    // Tied to the object before the component's own is added, yet it ends last, so the order does
    // not come from registration.
    object->Disposables().Add(platform::Subscription([&] { trace.push_back("object ends"); }));
    component->Disposables().Add(platform::Subscription([&, component] {
        // Looks the component up by its id to learn whether it is still registered as live when
        // its subscription ends.
        const bool live = platform::Object::IsLive(component->Id());
        trace.push_back(live ? "component ends, still in memory" : "component ends, freed");
    }));
    platform::Destroy(object);
    engine.RunFrames(1);
    // No frame ran before Destroy, so the trace goes from OnEnable straight to teardown, without
    // Start.
    EXPECT_EQ(trace, (Trace{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy",
                            "component ends, still in memory", "object ends"}));
}

}  // namespace

namespace {

// On its way out, adds a child to its own object and asks for that child's destruction.
class LastWish : public platform::Component {
public:
    explicit LastWish(testing_support::Trace& trace) : _trace(trace) {}

protected:
    void OnDestroy() override {
        // The parent is already being torn down here, so the new child joins a tree whose
        // destruction is under way.
        GameObject* orphan = GameObject::Create("Orphan", &transform());
        orphan->AddComponent<Recorder>(_trace, "Orphan");
        platform::Destroy(orphan);
    }

private:
    testing_support::Trace& _trace;
};

// The same requests dispose the same subscriptions in the same order on every run: in request
// order, each tree depth first.
TEST(Lifecycle, ObjectsEndTheirSubscriptionsInRequestOrderEachTreeDepthFirst) {
    Engine engine;
    Trace ended;
    auto tie = [&](GameObject* object) {
        // The name is read when the subscription ends, so the object must still be in memory at
        // that point.
        object->Disposables().Add(
            platform::Subscription([&ended, object] { ended.push_back(object->Name()); }));
        return object;
    };
    std::vector<GameObject*> roots;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* root = tie(GameObject::Create(name));
        for (const char* child : {"1", "2", "3"}) {
            GameObject* c = tie(GameObject::Create(std::string(name) + child, &root->transform()));
            tie(GameObject::Create(c->Name() + "x", &c->transform()));
        }
        roots.push_back(root);
    }
    platform::Destroy(roots[1]);
    // The first child of A's third child, which is A3x. It is requested on its own before the rest
    // of its tree.
    platform::Destroy(&roots[0]->transform().GetChild(2)->GetChild(0)->gameObject());
    platform::Destroy(roots[2]);
    platform::Destroy(roots[0]);
    engine.RunFrames(1);
    // B's tree comes first, then A3x alone, then C's tree. A was asked for last, and its walk
    // leaves out A3x, which has already ended.
    EXPECT_EQ(ended,
              (Trace{"B",  "B1",  "B1x", "B2",  "B2x", "B3", "B3x", "A3x", "C",   "C1", "C1x",
                     "C2", "C2x", "C3",  "C3x", "A",   "A1", "A1x", "A2",  "A2x", "A3"}));
}

TEST(Lifecycle, ObjectsMadeByTeardownHooksAreTornDownAndFreedWithTheirParent) {
    Trace trace;
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<LastWish>(trace);
    GameObject::Create("Sibling")->AddComponent<Recorder>(trace, "Sibling");
    platform::Destroy(parent);
    engine.RunFrames(1);
    // The sibling is the one object left; the orphan was freed in the same frame that created it.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u);
    // Although born during teardown, the orphan goes through the full pairs of hooks, without
    // Start or Update.
    const Trace expected{"Orphan.Awake", "Orphan.OnEnable", "Orphan.OnDisable", "Orphan.OnDestroy"};
    Trace orphan;
    // The sibling writes to the same trace, so its lines are filtered out before comparing.
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(orphan),
                 [](const std::string& line) { return line.starts_with("Orphan."); });
    EXPECT_EQ(orphan, expected);
}

}  // namespace
