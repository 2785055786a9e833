/*
 * Drives Animator through a headless Engine and checks which states it enters, how far they have
 * played and what their clips write to transforms and float properties. A typical test builds a
 * controller, hangs it on an object named "Hero" through the rig helpers, then alternates requests
 * such as SetBool and Play with RunFrames, because the state itself moves only at an update. The
 * update that enters a state leaves it at its starting time, so n frames from the start give n - 1
 * steps of playing time. The Engine is constructed before any game object, and a LogCapture before
 * the calls whose warnings are compared.
 */
#include "platform/anim/Animator.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimatedPropertySource.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

using Controller = AnimatorController;
using Prop = AnimationClip::TransformProperty;

// The expectations below take one headless frame as 1/60 s, for example 30 frames for a state of
// 0.5 s. The frame counts are written out as literals, so a change of this step would invalidate
// them even though kFrame itself would follow.
constexpr float kFrame = Engine::HeadlessDeltaTime;

// Wraps the states in a single layer with index 0. The callers here leave defaultState out, and
// the controller then starts in the first state of the list, so the order of the states matters.
std::shared_ptr<const Controller> OneLayer(std::vector<Controller::Parameter> parameters,
                                           std::vector<Controller::State> states,
                                           std::string defaultState = {}) {
    return std::make_shared<const Controller>(
        "Test", std::move(parameters),
        std::vector<Controller::Layer>{{.name = "Base",
                                        .states = std::move(states),
                                        .defaultState = std::move(defaultState)}});
}

// A property source, as a UI panel or a material would be.
class Fader final : public Component, public AnimatedPropertySource {
public:
    // Starts outside the 0 to 1 range that the test curves produce, so a source that was never
    // written to can't pass for one that received a value.
    float alpha = -1.0f;
    // The return value tells the animator whether the property was taken. An unknown name returns
    // false and leaves alpha alone.
    bool SetAnimatedFloat(std::string_view property, float value) override {
        if (property != "alpha") {
            return false;
        }
        alpha = value;
        return true;
    }
};

// A source that has no animated properties: the animator must offer them on to the next one.
class Refuser final : public Component, public AnimatedPropertySource {
public:
    // Counts the calls, including the refused ones, so a test can prove that this source was asked
    // before the one that accepted.
    int offers = 0;
    bool SetAnimatedFloat(std::string_view, float) override {
        ++offers;
        return false;
    }
};

// Records the entries of the animator on its object, subscribing in Awake as views do.
class EntryLog final : public Component {
public:
    std::vector<std::string> entries;

protected:
    // The Animator pointer is used without a check, so the Animator has to be on the object before
    // this component is added.
    void Awake() override {
        gameObject().GetComponent<Animator>()->OnStateEnterObserver().Subscribe(
            *this, [this](const AnimatorStateEvent& e) {
                // An entry reads as state name, "@" and layer index, such as "Rest@1". Entering
                // the same state again appends a second, equal string.
                entries.push_back(e.name + "@" + std::to_string(e.layer));
            });
    }
};

// Holds plain pointers and owns nothing. They are usable only as long as the object behind root
// exists.
struct Rig {
    GameObject* root;
    Animator* animator;
    EntryLog* log;
};

// The order of the two AddComponent calls is fixed: EntryLog looks up the Animator when it awakes.
// Because it subscribes before the first update, the entry into the default state is recorded too.
Rig MakeRig(std::shared_ptr<const Controller> controller) {
    GameObject* root = GameObject::Create("Hero");
    Animator* animator = root->AddComponent<Animator>(std::move(controller));
    EntryLog* log = root->AddComponent<EntryLog>();
    return {root, animator, log};
}

// Builds a clip that moves x in a straight line and leaves y and z without curves. The last key
// sits at `seconds`, which becomes the clip's length: MoveX("Box", 0, 10, 2) stands at 2.5 after a
// quarter of its 2 s. The path is relative to the animator's object.
std::shared_ptr<const AnimationClip> MoveX(const char* path, float from, float to, float seconds) {
    auto clip = std::make_shared<AnimationClip>("MoveX");
    clip->AddTransformCurve(path, Prop::LocalPosition,
                            AnimationCurve::Linear({{0.0f, from}, {seconds, to}}), {}, {});
    return clip;
}

using Entries = std::vector<std::string>;

TEST(AnimatorTransitions, ABoolParameterMovesTheStateAtTheNextUpdate) {
    Engine engine;
    const Rig rig = MakeRig(
        OneLayer({{"IsRunning", false}},
                 {{.name = "Idle",
                   .length = 1.0f,
                   .loop = true,
                   .transitions = {{.to = "Run", .conditions = {{"IsRunning", true}}}}},
                  {.name = "Run",
                   .length = 1.0f,
                   .loop = true,
                   .transitions = {{.to = "Idle", .conditions = {{"IsRunning", false}}}}}}));
    Animator& animator = *rig.animator;
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "");  // nothing entered before the first update

    engine.RunFrames(10);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
    EXPECT_FALSE(animator.GetBool("IsRunning"));

    animator.SetBool("IsRunning", true);
    EXPECT_TRUE(animator.GetBool("IsRunning"));
    // The parameter reads back as true at once, but the state still has its old name, since
    // transitions are tested in the update and not in SetBool.
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
    engine.RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Run");
    // The update that takes the transition gives the new state no time. Only the following frame
    // adds kFrame, divided by the state's length of 1 s.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f);
    engine.RunFrames(1);
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, kFrame, 1e-6f);

    animator.SetBool("IsRunning", false);
    engine.RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
    EXPECT_EQ(rig.log->entries, (Entries{"Idle@0", "Run@0", "Idle@0"}));
}

// An exit time is a share of the state's length and is combined with the conditions: both have to
// be met. "In" has an exit time and no conditions, so it leaves on time alone, while "Loop" also
// needs "Go".
TEST(AnimatorTransitions, ExitTimeWaitsForTheNormalisedTimeAndForTheConditions) {
    Engine engine;
    const Rig rig = MakeRig(
        OneLayer({{"Go", false}},
                 {{.name = "In", .length = 0.5f, .transitions = {{.to = "Loop", .exitTime = 1.0f}}},
                  {.name = "Loop",
                   .length = 1.0f,
                   .loop = true,
                   .transitions = {{.to = "Out", .conditions = {{"Go", true}}, .exitTime = 0.5f}}},
                  {.name = "Out", .length = 1.0f}}));
    Animator& animator = *rig.animator;

    // Entered in frame 1 at time 0; 0.5 s have passed after 30 more frames.
    engine.RunFrames(30);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "In");
    // 30 frames make 29 steps, so 29/60 s of a 0.5 s state is 29/30. The next frame completes the
    // 0.5 s and the transition fires in that same update.
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 29.0f / 30.0f, 1e-5f);
    engine.RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Loop");

    // "Go" before the exit time: the transition waits for it.
    animator.SetBool("Go", true);
    // "Loop" was entered in the last frame at time 0. After 29 steps it is at 29/60, just under
    // its exit time of 0.5, and the 30th step reaches it.
    engine.RunFrames(29);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Loop");
    engine.RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Out");
    EXPECT_EQ(rig.log->entries, (Entries{"In@0", "Loop@0", "Out@0"}));
}

// Transitions are tried in the order they are listed. With X and Y both true, "Both" and "XOnly"
// would each qualify and the earlier one wins. With only Y true, neither qualifies and the state
// stays at "Start". Listing "XOnly" first would make "Both" unreachable.
TEST(AnimatorTransitions, TheFirstTransitionWhoseConditionsAllHoldIsTaken) {
    struct Case {
        bool x;
        bool y;
        const char* expected;
    };
    for (const Case c :
         {Case{true, true, "Both"}, Case{true, false, "XOnly"}, Case{false, true, "Start"}}) {
        SCOPED_TRACE(c.expected);
        // Engine and rig are built anew for each case, so neither parameters nor the state reached
        // carry over into the next one.
        Engine engine;
        const Rig rig = MakeRig(
            OneLayer({{"X", false}, {"Y", false}},
                     {{.name = "Start",
                       .length = 1.0f,
                       .transitions = {{.to = "Both", .conditions = {{"X", true}, {"Y", true}}},
                                       {.to = "XOnly", .conditions = {{"X", true}}}}},
                      {.name = "Both", .length = 1.0f},
                      {.name = "XOnly", .length = 1.0f}}));
        rig.animator->SetBool("X", c.x);
        rig.animator->SetBool("Y", c.y);
        // Two frames leave room for entering "Start" and for the transition out of it. The targets
        // have no transitions, so an extra update can't move the state on.
        engine.RunFrames(2);
        EXPECT_EQ(rig.animator->GetCurrentStateInfo().name, c.expected);
    }
}

// The two clips hold constant poses, so whatever lies between them comes from the fade weight
// alone. Position is checked along x and rotation about y, because the two are blended as
// different kinds of value.
TEST(AnimatorTransitions, ACrossFadeBlendsFromThePoseItLeft) {
    Engine engine;
    auto still = std::make_shared<AnimationClip>("Still");
    still->AddTransformCurve("Box", Prop::LocalPosition, AnimationCurve::Constant(0.0f), {}, {});
    still->AddTransformCurve("Box", Prop::LocalEulerAngles, {}, AnimationCurve::Constant(0.0f), {});
    auto away = std::make_shared<AnimationClip>("Away");
    away->AddTransformCurve("Box", Prop::LocalPosition, AnimationCurve::Constant(10.0f), {}, {});
    away->AddTransformCurve("Box", Prop::LocalEulerAngles, {}, AnimationCurve::Constant(90.0f), {});
    const Rig rig = MakeRig(
        OneLayer({{"Go", false}},
                 {{.name = "Still",
                   .clip = still,
                   .length = 1.0f,
                   .loop = true,
                   .transitions = {{.to = "Away", .conditions = {{"Go", true}}, .duration = 0.5f}}},
                  {.name = "Away", .clip = away, .length = 1.0f, .loop = true}}));
    // The box has to be a direct child of the rig's root under this very name, since the curves
    // address it by the path "Box". It is created before the first update writes to it.
    Transform& box = GameObject::Create("Box", &rig.root->transform())->transform();

    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 0.0f);
    rig.animator->SetBool("Go", true);
    engine.RunFrames(1);
    // The new state is current from the start of the fade, which begins at the old pose.
    EXPECT_EQ(rig.animator->GetCurrentStateInfo().name, "Away");
    EXPECT_NEAR(box.LocalPosition().x, 0.0f, 1e-5f);
    engine.RunFrames(15);  // halfway through the half-second fade
    // 15 frames are 0.25 s, half of the 0.5 s fade, so the weight is 0.5: x is halfway from 0 to
    // 10, and the rotation halfway from 0 to 90 degrees.
    EXPECT_NEAR(box.LocalPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(box.LocalRotation(), Quat::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.05f);
    engine.RunFrames(15);
    // 30 steps complete the fade, so the pose is now that of "Away" alone. The ten further frames
    // prove that it stays there once the blend has ended.
    EXPECT_NEAR(box.LocalPosition().x, 10.0f, 1e-5f);
    engine.RunFrames(10);
    EXPECT_NEAR(box.LocalPosition().x, 10.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(box.LocalRotation(), Quat::Euler(0.0f, 90.0f, 0.0f)), 0.0f, 0.05f);
}

TEST(AnimatorPlay, EntersTheStateAtTheRequestedNormalisedTime) {
    Engine engine;
    const Rig rig =
        MakeRig(OneLayer({}, {{.name = "Idle", .length = 1.0f, .loop = true},
                              {.name = "Move", .clip = MoveX("Box", 0.0f, 10.0f, 2.0f)}}));
    Transform& box = GameObject::Create("Box", &rig.root->transform())->transform();
    Animator& animator = *rig.animator;
    engine.RunFrames(1);

    animator.Play("Move", 0, 0.25f);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");  // carried out at the next update
    engine.RunFrames(1);
    AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_EQ(info.name, "Move");
    EXPECT_FLOAT_EQ(info.length, 2.0f);  // the clip's length
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    // 0.25 of the 2 s clip is 0.5 s, where the line from 0 to 10 stands at 2.5. The entering
    // update already writes this pose, so no further frame is needed to see it.
    EXPECT_NEAR(box.LocalPosition().x, 2.5f, 1e-5f);
    engine.RunFrames(1);
    // Normalised time grows by the frame time divided by the length, so a 2 s clip advances by
    // only half of kFrame.
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.25f + kFrame / 2.0f, 1e-6f);

    // Playing the current state restarts it from the beginning, and that is a new entry.
    animator.Play("Move");
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(box.LocalPosition().x, 0.0f);
    EXPECT_EQ(rig.log->entries, (Entries{"Idle@0", "Move@0", "Move@0"}));

    // A second request before the update replaces the first.
    animator.Play("Idle");
    animator.Play("Move", 0, 0.5f);
    engine.RunFrames(1);
    EXPECT_EQ(animator.GetCurrentStateInfo().name, "Move");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    // The three earlier entries plus one. Had the replaced request for "Idle" been carried out as
    // well, there would be five.
    EXPECT_EQ(rig.log->entries.size(), 4u);
}

TEST(AnimatorPlay, WithoutALayerFindsTheFirstLayerThatHasTheState) {
    Engine engine;
    platform::LogCapture log;
    // "Wave" exists only on layer 1, so a Play without a layer has to pass over layer 0 to find
    // it. Each layer enters its own first state at the start and keeps its own current state.
    const Rig rig = MakeRig(std::make_shared<const Controller>(
        "Two", std::vector<Controller::Parameter>{},
        std::vector<Controller::Layer>{
            {.name = "Body", .states = {{.name = "Stand", .length = 1.0f}}},
            {.name = "Arms",
             .states = {{.name = "Rest", .length = 1.0f}, {.name = "Wave", .length = 1.0f}}}}));
    engine.RunFrames(1);
    EXPECT_EQ(rig.animator->LayerCount(), 2);
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(1).name, "Rest");

    rig.animator->Play("Wave");
    engine.RunFrames(1);
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(0).name, "Stand");
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(1).name, "Wave");
    EXPECT_EQ(rig.log->entries, (Entries{"Stand@0", "Rest@1", "Wave@1"}));

    // A layer that lacks the state and a layer that doesn't exist are both refused with the same
    // wording. The warnings come from the calls themselves, as no frame runs before they are
    // compared.
    rig.animator->Play("Stand", 1);
    rig.animator->Play("Stand", 7);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[Animator]Hero: no state \"Stand\" to play on layer 1",
                                        "[Animator]Hero: no state \"Stand\" to play on layer 7"}));
    // Asking about a layer out of range gives an info with an empty name, the same answer as
    // before the first update.
    EXPECT_EQ(rig.animator->GetCurrentStateInfo(7).name, "");
}

TEST(AnimatorPlay, UnknownNamesWarnAndChangeNothing) {
    Engine engine;
    platform::LogCapture log;
    const Rig rig = MakeRig(OneLayer({{"IsIn", true}}, {{.name = "Idle", .length = 1.0f}}));
    engine.RunFrames(31);

    rig.animator->Play("Jump", -1, 0.5f);
    rig.animator->SetBool("IsOut", true);
    // Reading an unknown parameter returns false and warns just as setting it does, which is why
    // the "IsOut" line is expected twice.
    EXPECT_FALSE(rig.animator->GetBool("IsOut"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[Animator]Hero: no state \"Jump\" to play on layer -1",
                                        "[Animator]Hero: no parameter \"IsOut\"",
                                        "[Animator]Hero: no parameter \"IsOut\""}));
    engine.RunFrames(1);
    EXPECT_EQ(rig.animator->GetCurrentStateInfo().name, "Idle");
    // 32 frames in all make 31 steps of 1/60 s. The refused Play neither restarted "Idle" nor
    // moved it to the requested 0.5.
    EXPECT_NEAR(rig.animator->GetCurrentStateInfo().normalizedTime, 31.0f / 60.0f, 1e-5f);
    EXPECT_TRUE(rig.animator->GetBool("IsIn"));
    EXPECT_EQ(rig.log->entries, (Entries{"Idle@0"}));

    // Without a controller every name is unknown.
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->Play("Idle");
    engine.RunFrames(1);
    // The warning names layer -1, the default that stands for searching the layers in order.
    // Without a controller there are none to search.
    EXPECT_TRUE(log.Contains("[Animator]Bare: no state \"Idle\" to play on layer -1"));
    EXPECT_EQ(bare->LayerCount(), 0);
}

TEST(AnimatorNotifications, EntriesArePublishedInOrderAndALoopWrappingIsNoEntry) {
    Engine engine;
    const Rig rig = MakeRig(OneLayer(
        {{"IsIn", false}},
        {{.name = "Hidden",
          .length = 1.0f,
          .loop = true,
          .transitions = {{.to = "In", .conditions = {{"IsIn", true}}}}},
         {.name = "In", .length = 0.25f, .transitions = {{.to = "Loop", .exitTime = 1.0f}}},
         {.name = "Loop",
          .length = 0.5f,
          .loop = true,
          .transitions = {{.to = "Hide", .conditions = {{"IsIn", false}}}}},
         {.name = "Hide", .length = 0.25f, .transitions = {{.to = "Hidden", .exitTime = 1.0f}}}}));
    // The default state's entry at start reaches a subscriber that joined in Awake.
    engine.RunFrames(1);
    EXPECT_EQ(rig.log->entries, (Entries{"Hidden@0"}));

    // A transition can follow the entry in the same update: the start lands in "In" at once.
    rig.animator->SetBool("IsIn", true);
    engine.RunFrames(1);
    EXPECT_EQ(rig.log->entries, (Entries{"Hidden@0", "In@0"}));

    // "Loop" passes its end eight times in four seconds without a new entry.
    engine.RunFrames(15 + 240);
    EXPECT_EQ(rig.log->entries, (Entries{"Hidden@0", "In@0", "Loop@0"}));
    // Normalised time keeps counting whole passes instead of wrapping at 1, so it stands near 8
    // here. That makes a wrap visible although no entry is published for it.
    EXPECT_GT(rig.animator->GetCurrentStateInfo().normalizedTime, 7.9f);

    rig.animator->SetBool("IsIn", false);
    // The first frame takes "Loop" to "Hide", and 15 more complete its 0.25 s and lead back to
    // "Hidden". The remaining four change nothing, since "Hidden" only leaves when "IsIn" is true.
    engine.RunFrames(20);
    EXPECT_EQ(rig.log->entries, (Entries{"Hidden@0", "In@0", "Loop@0", "Hide@0", "Hidden@0"}));
}

// The two rigs differ in one thing, the transition from "Loop" to itself at exit time 1. Looping
// alone runs on without a new entry, whereas the transition enters the state afresh, publishing an
// event and resetting its time.
TEST(AnimatorNotifications, ASelfTransitionReEntersALoopingStateEachPass) {
    Engine engine;
    const Rig plain = MakeRig(OneLayer({}, {{.name = "Loop", .length = 0.5f, .loop = true}}));
    const Rig again = MakeRig(OneLayer({}, {{.name = "Loop",
                                             .length = 0.5f,
                                             .loop = true,
                                             .transitions = {{.to = "Loop", .exitTime = 1.0f}}}}));
    // Entered in frame 1, then again every 30 frames (frames 31, 61 and 91).
    engine.RunFrames(120);
    EXPECT_EQ(plain.log->entries, (Entries{"Loop@0"}));
    // 119 steps of a state that lasts 30 frames, so it is close to the end of its fourth pass.
    EXPECT_NEAR(plain.animator->GetCurrentStateInfo().normalizedTime, 119.0f / 30.0f, 1e-4f);
    EXPECT_EQ(again.log->entries, (Entries(4, "Loop@0")));
    // The last re-entry was in frame 91, and the 29 steps up to frame 120 give 29/30.
    EXPECT_NEAR(again.animator->GetCurrentStateInfo().normalizedTime, 29.0f / 30.0f, 1e-4f);
}

TEST(AnimatorNotifications, AThrowingSubscriberIsLoggedAndTheOthersStillHear) {
    Engine engine;
    platform::LogCapture log;
    GameObject* root = GameObject::Create("Hero");
    Animator* animator =
        root->AddComponent<Animator>(OneLayer({}, {{.name = "Idle", .length = 1.0f}}));
    // The throwing callback is subscribed before EntryLog exists, so it comes first in line. If
    // its exception ended the publishing, EntryLog would hear nothing.
    animator->OnStateEnterObserver().Subscribe(
        *animator, [](const AnimatorStateEvent&) { throw std::runtime_error("view failed"); });
    EntryLog* after = root->AddComponent<EntryLog>();
    engine.RunFrames(2);
    EXPECT_EQ(after->entries, (Entries{"Idle@0"}));
    EXPECT_TRUE(log.Contains("view failed"));
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

// Hero
// ├─ Body ─ ArmL   rest pose: position (3, 0, 0), Euler (0, 0, 10), scale (1, 2, 1)
// └─ Panel         a Refuser, then a Fader
struct ClipRig {
    Rig rig;
    Transform* arm;
    Refuser* refuser;
    Fader* fader;
};

// Builds the tree and one clip that is shared by "Once" and "Cycle", which differ only in looping.
// "Idle" comes first and has no clip, so the first update writes nothing to the arm or the panel.
ClipRig MakeClipRig() {
    auto wave = std::make_shared<AnimationClip>("Wave");
    wave->AddTransformCurve("Body/ArmL", Prop::LocalEulerAngles,
                            AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 90.0f}}), {}, {});
    // Only y has a curve, so x and z keep the arm's rest position. The smooth curve follows 3t² -
    // 2t³ between its keys: at t = 0.25 that is 0.15625, hence a height of 1.5625 out of 10.
    wave->AddTransformCurve("Body/ArmL", Prop::LocalPosition, {},
                            AnimationCurve::Smooth({{0.0f, 0.0f}, {1.0f, 10.0f}}), {});
    wave->AddFloatCurve("Panel", "alpha", AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    // No object named "Ghost" is ever created. The curve is there so that one clip has both a
    // target that can't be found and targets that can.
    wave->AddTransformCurve("Ghost", Prop::LocalScale, AnimationCurve::Constant(2.0f), {}, {});
    const Rig rig = MakeRig(OneLayer({}, {{.name = "Idle", .length = 1.0f},
                                          {.name = "Once", .clip = wave},
                                          {.name = "Cycle", .clip = wave, .loop = true}}));
    GameObject* body = GameObject::Create("Body", &rig.root->transform());
    Transform& arm = GameObject::Create("ArmL", &body->transform())->transform();
    arm.SetLocalPosition({3.0f, 0.0f, 0.0f});
    arm.SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    arm.SetLocalScale({1.0f, 2.0f, 1.0f});
    GameObject* panel = GameObject::Create("Panel", &rig.root->transform());
    // The order of these two components decides which source is asked first. With the Fader in
    // front, the Refuser would not see the offers that the clip test counts.
    Refuser* refuser = panel->AddComponent<Refuser>();
    Fader* fader = panel->AddComponent<Fader>();
    return {rig, &arm, refuser, fader};
}

TEST(AnimatorClip, CurvesDriveAChildTransformAndAFloatPropertyAtKnownTimes) {
    Engine engine;
    const ClipRig r = MakeClipRig();
    engine.RunFrames(1);

    struct Case {
        const char* state;
        float normalizedTime;
        float angle;  // of the arm about X
        float height;
        float alpha;
    };
    // "Once" at 1.5 is past its end and holds the last key: 90 degrees, height 10, alpha 1.
    // "Cycle" at 1.25 wraps to 0.25 and has to match the row of "Once" at 0.25.
    const Case cases[] = {
        {"Once", 0.0f, 0.0f, 0.0f, 0.0f},        {"Once", 0.25f, 22.5f, 1.5625f, 0.25f},
        {"Once", 0.5f, 45.0f, 5.0f, 0.5f},       {"Once", 1.5f, 90.0f, 10.0f, 1.0f},
        {"Cycle", 1.25f, 22.5f, 1.5625f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.normalizedTime));
        r.rig.animator->Play(c.state, 0, c.normalizedTime);
        engine.RunFrames(1);
        // Axes without a curve keep the rest pose; a property without curves is not touched.
        EXPECT_LT(Quat::Angle(r.arm->LocalRotation(), Quat::Euler(c.angle, 0.0f, 10.0f)), 0.01f);
        EXPECT_NEAR(r.arm->LocalPosition().x, 3.0f, 1e-6f);
        EXPECT_NEAR(r.arm->LocalPosition().y, c.height, 1e-4f);
        EXPECT_EQ(r.arm->LocalScale(), Vector3(1.0f, 2.0f, 1.0f));
        EXPECT_NEAR(r.fader->alpha, c.alpha, 1e-5f);
    }
    // Each write was offered to the refusing source first.
    EXPECT_EQ(r.refuser->offers, 5);
}

TEST(AnimatorClip, AMissingTargetWarnsOnceAndTheRestStillPlays) {
    Engine engine;
    platform::LogCapture log;
    const ClipRig r = MakeClipRig();
    r.rig.animator->Play("Once", 0, 0.5f);
    engine.RunFrames(1);
    // The second Play enters the same clip again, and the unresolved path must not be reported a
    // second time. Alpha at the end of the clip proves that the other curves still run.
    r.rig.animator->Play("Once", 0, 1.0f);
    engine.RunFrames(1);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[Animator]Hero: clip \"Wave\" animates \"Ghost\", which is not there"}));
    EXPECT_NEAR(r.fader->alpha, 1.0f, 1e-6f);
}

TEST(AnimatorSystem, ADisabledOrInactiveAnimatorIsFrozen) {
    Engine engine;
    const Rig rig = MakeRig(
        OneLayer({{"Go", false}}, {{.name = "Idle",
                                    .clip = MoveX("Box", 0.0f, 10.0f, 1.0f),
                                    .loop = true,
                                    .transitions = {{.to = "Run", .conditions = {{"Go", true}}}}},
                                   {.name = "Run", .length = 1.0f}}));
    Transform& box = GameObject::Create("Box", &rig.root->transform())->transform();
    Animator& animator = *rig.animator;
    engine.RunFrames(31);
    const float x = box.LocalPosition().x;
    // 31 frames make 30 steps, half of the 1 s clip, so x is halfway to 10.
    EXPECT_NEAR(x, 5.0f, 1e-4f);

    for (const bool byDisabling : {true, false}) {
        SCOPED_TRACE(byDisabling ? "disabled" : "inactive");
        if (byDisabling) {
            animator.SetEnabled(false);
        } else {
            rig.root->SetActive(false);
        }
        // Both requests would move the state if updates went on: "Go" leads to "Run", and Play
        // jumps to 0.9. Sixty frames without any effect show that the update as a whole is
        // skipped.
        animator.SetBool("Go", true);
        animator.Play("Idle", 0, 0.9f);
        engine.RunFrames(60);
        EXPECT_EQ(animator.GetCurrentStateInfo().name, "Idle");
        EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(box.LocalPosition().x, x);
        EXPECT_EQ(rig.log->entries, (Entries{"Idle@0"}));
        // "Go" has to be false again before the animator is switched on, or the next update could
        // leave for "Run". No frame runs between the two rounds, so the second one still starts
        // from "Idle" at 0.5.
        animator.SetBool("Go", false);
        box.SetLocalPosition({x, 0.0f, 0.0f});
        if (byDisabling) {
            animator.SetEnabled(true);
        } else {
            rig.root->SetActive(true);
        }
    }
    // Back on, it resumes where it stood: the last request was Play("Idle", 0, 0.9).
    engine.RunFrames(1);
    EXPECT_NEAR(animator.GetCurrentStateInfo().normalizedTime, 0.9f, 1e-5f);
    // 0.9 of the clip's way from 0 to 10. The request made while frozen was kept and is carried
    // out by the first update afterwards.
    EXPECT_NEAR(box.LocalPosition().x, 9.0f, 1e-4f);
}

TEST(AnimatorSystem, AdvancesByScaledTimeAndForgetsDestroyedAnimators) {
    Engine engine;
    const Rig rig = MakeRig(OneLayer({}, {{.name = "Idle", .length = 1.0f, .loop = true}}));
    Time::SetTimeScale(0.5f);
    engine.RunFrames(61);
    // 61 frames make 60 steps. At half speed each adds 1/120 s, so the 1 s state is at 0.5.
    EXPECT_NEAR(rig.animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);

    AnimatorSystem& system = engine.GetModule<AnimatorSystem>();
    EXPECT_EQ(system.AnimatorCount(), 1u);
    Destroy(rig.root);
    engine.RunFrames(2);
    EXPECT_EQ(system.AnimatorCount(), 0u);
}

TEST(AnimatorSystem, ReplacingTheControllerStartsAgainAndKeepsSubscribers) {
    Engine engine;
    const Rig rig = MakeRig(OneLayer({{"Flag", false}}, {{.name = "Old", .length = 1.0f}}));
    engine.RunFrames(5);
    rig.animator->SetBool("Flag", true);
    rig.animator->SetController(OneLayer({{"Flag", false}}, {{.name = "New", .length = 1.0f}}));
    // Parameters start again from the new controller's defaults, so the true set on the old one is
    // gone at once although both declare "Flag". The current state is empty until the next update
    // enters "New".
    EXPECT_FALSE(rig.animator->GetBool("Flag"));
    EXPECT_EQ(rig.animator->GetCurrentStateInfo().name, "");
    engine.RunFrames(1);
    EXPECT_EQ(rig.log->entries, (Entries{"Old@0", "New@0"}));
}

// The controller is checked when it is constructed, so this test needs neither an Engine nor an
// Animator. The list of warnings is compared as a whole, which also fixes their order: duplicate
// state, default state, then the transitions.
TEST(AnimatorController, BadReferencesAreDroppedWithAWarning) {
    platform::LogCapture log;
    const Controller controller(
        "Broken", {{"Known", false}},
        {{.name = "Base",
          .states = {{.name = "A",
                      .length = -2.0f,
                      .transitions = {{.to = "Nowhere"},
                                      {.to = "B", .conditions = {{"Unknown", true}}},
                                      {.to = "B", .conditions = {{"Known", true}}}}},
                     {.name = "B"},
                     {.name = "A"}},
          .defaultState = "Missing"}});
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[AnimatorController]Broken: state \"A\" appears twice on layer 0",
                  "[AnimatorController]Broken: default state \"Missing\" not found on layer 0; "
                  "the first state is used",
                  "[AnimatorController]Broken: transition from \"A\" to unknown state "
                  "\"Nowhere\" dropped",
                  "[AnimatorController]Broken: transition from \"A\" to \"B\" tests unknown "
                  "parameter \"Unknown\"; dropped"}));
    EXPECT_EQ(controller.DefaultState(0), 0);
    // Of the three transitions only the one that tests "Known" is left. Its target has been
    // resolved to an index: "B" is 1.
    ASSERT_EQ(controller.GetResolvedState(0, 0).transitions.size(), 1u);
    EXPECT_EQ(controller.GetResolvedState(0, 0).transitions[0].destination, 1);
    // The negative length of -2 is raised to 0.
    EXPECT_FLOAT_EQ(controller.GetResolvedState(0, 0).length, 0.0f);
    EXPECT_EQ(controller.FindState(0, "A"), 0);
    // The second "A" is reported but still counted and keeps its index. A search by name finds the
    // first one, so the duplicate can't be reached by name.
    EXPECT_EQ(controller.TotalStateCount(), 3);
}

}  // namespace
}  // namespace platform
