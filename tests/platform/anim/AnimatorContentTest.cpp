/*
 * Plays the humanoid and panel controllers on real object trees inside an Engine and checks the
 * poses and state changes that come out. MakeFigure and MakePanel build a tree, attach an Animator
 * and log state entries as text, so a test can compare the whole sequence at its end. The tests
 * steer the Animator with Play and SetBool, step time with RunFrames, then read joint transforms
 * or the values an Alpha received. Elapsed time is counted in frames, so the frame counts depend
 * on the lengths of the clips.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/animation/HumanoidAnimation.h"
#include "content/animation/HumanoidBody.h"
#include "content/animation/PanelAnimation.h"
#include "platform/anim/AnimatedPropertySource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"

namespace content {
namespace {

using platform::Animator;
using platform::AnimatorStateEvent;
using platform::Engine;
using platform::GameObject;
namespace Quat = platform::Quat;
using platform::Transform;
using platform::Vector3;
using Entries = std::vector<std::string>;

// Reduces the difference from the expected Euler angles to one angle, so a single threshold covers
// all three axes. It reads the local rotation, so movement of a parent joint does not affect the
// result.
float AngleTo(const Transform& joint, float x, float y, float z) {
    return Quat::Angle(joint.LocalRotation(), Quat::Euler(x, y, z));
}

// Holds plain pointers into the object tree and frees none of it; only the entries list is its
// own.
struct Figure {
    GameObject* root;
    HumanoidBody body;
    Animator* animator;
    Entries entries;
};

// The figure lives on the heap because the subscription below captures its raw address, which must
// stay the same when the pointer is returned.
std::unique_ptr<Figure> MakeFigure(std::shared_ptr<const platform::AnimatorController> controller) {
    auto figure = std::make_unique<Figure>();
    figure->root = GameObject::Create("Figure");
    figure->body = HumanoidBody::Build(figure->root->transform());
    figure->animator = figure->root->AddComponent<Animator>(std::move(controller));
    // Subscribing before the first frame lets the list catch the default state too: "Idle" is
    // already there after one frame.
    figure->animator->OnStateEnterObserver().Subscribe(
        *figure->animator,
        [f = figure.get()](const AnimatorStateEvent& e) { f->entries.push_back(e.name); });
    return figure;
}

TEST(AnimatorHumanoid, TheBodyHasItsJointsWhereTheClipsLookForThem) {
    Engine engine;
    // Capture starts before the figure is built, so warnings logged during setup count as well.
    platform::LogCapture log;
    const auto figure = MakeFigure(HumanoidAnimation::PlayerController());
    const Transform& root = figure->root->transform();
    // These compare addresses: the path must lead to the very joint that the body holds, not just
    // to one with the same name.
    EXPECT_EQ(root.Find(HumanoidBody::ArmLPath), figure->body.armL.joint);
    EXPECT_EQ(root.Find(HumanoidBody::LegRPath), figure->body.legR.joint);
    EXPECT_EQ(root.Find(HumanoidBody::HeadPath), figure->body.head.joint);
    // Standing: the feet touch the root's ground, the head is on top.
    const Transform& foot = figure->body.legL.shape->transform();
    EXPECT_NEAR(foot.TransformPoint({0.0f, -0.5f, 0.0f}).y, 0.0f, 1e-5f);
    EXPECT_GT(figure->body.head.shape->transform().Position().y, 1.7f);

    // One frame in each state gives its clip a chance to be applied, and so to log a missing
    // joint, before the warnings are checked.
    for (const char* state : {HumanoidAnimation::IdleState, HumanoidAnimation::FastRunState,
                              HumanoidAnimation::GoalState, HumanoidAnimation::DeathState}) {
        figure->animator->Play(state);
        engine.RunFrames(1);
        EXPECT_EQ(figure->animator->GetCurrentStateInfo().name, state);
    }
    EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty());  // every curve found its joint
}

TEST(AnimatorHumanoid, RunsWithLegsAndArmsSwingingAgainstEachOther) {
    Engine engine;
    const auto figure = MakeFigure(HumanoidAnimation::PlayerController());
    const HumanoidBody& body = figure->body;
    engine.RunFrames(1);
    EXPECT_EQ(figure->entries, (Entries{"Idle"}));

    // Starting at normalized time 0 makes the pose after one frame the clip's first pose, from
    // which the later frame counts are measured.
    figure->animator->Play(HumanoidAnimation::FastRunState, 0, 0.0f);
    engine.RunFrames(1);
    // Left leg forward (negative X), right leg back; each arm against the leg on its side.
    EXPECT_LT(AngleTo(*body.legL.joint, -40.0f, 0.0f, 0.0f), 0.01f);
    EXPECT_LT(AngleTo(*body.legR.joint, 40.0f, 0.0f, 0.0f), 0.01f);
    EXPECT_LT(AngleTo(*body.armL.joint, 35.0f, 0.0f, -8.0f), 0.01f);
    EXPECT_LT(AngleTo(*body.armR.joint, -35.0f, 0.0f, 8.0f), 0.01f);
    // The world position shows that the joint's rotation really carries the leg's shape along,
    // with +Z as forward.
    const float footForward = body.legL.shape->transform().Position().z;
    EXPECT_GT(footForward, 0.2f);

    // Half a cycle later the legs have swapped; a whole cycle later they are back.
    engine.RunFrames(15);
    EXPECT_LT(AngleTo(*body.legL.joint, 40.0f, 0.0f, 0.0f), 0.01f);
    EXPECT_LT(body.legL.shape->transform().Position().z, -0.2f);
    engine.RunFrames(15);
    EXPECT_LT(AngleTo(*body.legL.joint, -40.0f, 0.0f, 0.0f), 0.01f);
    // Ten more cycles of 30 frames must add nothing to the entries.
    engine.RunFrames(300);
    EXPECT_EQ(figure->entries, (Entries{"Idle", "FastRun"}));  // looping is not re-entering
}

TEST(AnimatorHumanoid, FallsOnItsBackAndStaysDown) {
    Engine engine;
    const auto figure = MakeFigure(HumanoidAnimation::PlayerController());
    const HumanoidBody& body = figure->body;
    engine.RunFrames(1);
    figure->animator->Play(HumanoidAnimation::DeathState);
    // Long enough to run past the end of the clip: normalized time goes on above 1 while the last
    // pose holds.
    engine.RunFrames(120);
    const platform::AnimatorStateInfo info = figure->animator->GetCurrentStateInfo();
    EXPECT_EQ(info.name, "Death");
    EXPECT_FALSE(info.loop);
    EXPECT_GT(info.normalizedTime, 1.0f);
    EXPECT_NEAR(body.hips.joint->LocalPosition().y, 0.2f, 1e-4f);
    // A turn of -90 about X takes the up direction to -Z, which is why the head is expected at
    // negative z below.
    EXPECT_LT(AngleTo(*body.hips.joint, -90.0f, 0.0f, 0.0f), 0.01f);
    // Lying along the ground, head behind where the figure stood.
    const Vector3 head = body.head.shape->transform().Position();
    EXPECT_LT(head.y, 0.5f);
    EXPECT_LT(head.z, -0.8f);
}

TEST(AnimatorHumanoid, CheersWithBothArmsAboveTheHead) {
    Engine engine;
    const auto figure = MakeFigure(HumanoidAnimation::PlayerController());
    const HumanoidBody& body = figure->body;
    engine.RunFrames(1);
    figure->animator->Play(HumanoidAnimation::GoalState);
    for (int frame = 0; frame < 96; ++frame) {  // two cycles of hops and waves
        engine.RunFrames(1);
        // Measured afresh each frame from the spine, so the hops raise the limit together with the
        // arms.
        const float shoulders = body.spine.joint->Position().y + 0.4f;
        EXPECT_GT(body.armL.shape->transform().Position().y, shoulders);
        EXPECT_GT(body.armR.shape->transform().Position().y, shoulders);
        // The left arm keeps the smaller x, so the waving arms never swap sides.
        EXPECT_LT(body.armL.shape->transform().Position().x,
                  body.armR.shape->transform().Position().x);
    }
    EXPECT_GT(body.hips.joint->LocalPosition().y, HumanoidBody::HipsPosition.y - 1e-4f);
}

// The bool is held for 30 frames, then released for 30, which gives one bite and one return to the
// run.
TEST(AnimatorHumanoid, AZombieBitesWhileIsBitingHolds) {
    Engine engine;
    const auto figure = MakeFigure(HumanoidAnimation::ZombieController());
    Animator& animator = *figure->animator;
    engine.RunFrames(1);
    animator.SetBool(HumanoidAnimation::IsBitingParameter, true);
    engine.RunFrames(30);
    animator.SetBool(HumanoidAnimation::IsBitingParameter, false);
    engine.RunFrames(30);
    animator.Play(HumanoidAnimation::DeathState, 0, 0.0f);
    animator.SetBool(HumanoidAnimation::IsBitingParameter, true);  // the dead do not bite
    engine.RunFrames(30);
    EXPECT_EQ(figure->entries, (Entries{"ZombieRun", "ZombieBite", "ZombieRun", "Death"}));
}

// A panel's fading part, as the UI's group alpha will be.
class Alpha final : public platform::Component, public platform::AnimatedPropertySource {
public:
    // Starts at a value the tests never expect, so reading 0 proves that the animator wrote it.
    float value = -1.0f;
    // Returns false and leaves the value alone for any property name other than the alpha one.
    bool SetAnimatedFloat(std::string_view property, float v) override {
        if (property != PanelAnimation::AlphaProperty) {
            return false;
        }
        value = v;
        return true;
    }
};

struct Panel {
    GameObject* root;
    Transform* content;
    Alpha* contentAlpha;
    Alpha* buttonAlpha;
    Animator* animator;
    Entries entries;
};

// The object names must spell the paths in the settings: "Next" under "Content" is found as
// "Content/Next".
std::unique_ptr<Panel> MakePanel() {
    auto panel = std::make_unique<Panel>();
    panel->root = GameObject::Create("ClearPanel");
    GameObject* content = GameObject::Create("Content", &panel->root->transform());
    GameObject* button = GameObject::Create("Next", &content->transform());
    panel->content = &content->transform();
    panel->contentAlpha = content->AddComponent<Alpha>();
    panel->buttonAlpha = button->AddComponent<Alpha>();
    const PanelAnimation::Settings settings{.contentPath = "Content",
                                            .shownPosition = {0.0f, 50.0f, 0.0f},
                                            .buttonPath = "Content/Next"};
    panel->animator = panel->root->AddComponent<Animator>(PanelAnimation::Controller(settings));
    panel->animator->OnStateEnterObserver().Subscribe(
        *panel->animator, [p = panel.get()](const AnimatorStateEvent& e) {
            // The layer is part of the entry because the panel and its button run on separate
            // layers, 0 and 1.
            p->entries.push_back(e.name + "@" + std::to_string(e.layer));
        });
    return panel;
}

TEST(AnimatorPanel, SlidesInLoopsRevealsTheButtonAndSlidesOut) {
    Engine engine;
    const auto panel = MakePanel();
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(panel->contentAlpha->value, 0.0f);
    // Hidden means 400 below the shown position, so y is 50 - 400 = -350.
    EXPECT_NEAR(panel->content->LocalPosition().y, 50.0f - 400.0f, 1e-4f);
    EXPECT_FLOAT_EQ(panel->buttonAlpha->value, 0.0f);

    panel->animator->SetBool(PanelAnimation::IsInParameter, true);
    engine.RunFrames(13);  // 0.2 s into the 0.4 s entry
    EXPECT_GT(panel->contentAlpha->value, 0.5f);
    EXPECT_LT(panel->content->LocalPosition().y, 50.0f);
    // With 25 frames in all the 0.4 s entry is over, and the state moves on to the loop without
    // another parameter change.
    engine.RunFrames(12);
    EXPECT_EQ(panel->animator->GetCurrentStateInfo().name, PanelAnimation::LoopState);
    EXPECT_NEAR(panel->contentAlpha->value, 1.0f, 1e-5f);
    EXPECT_NEAR(panel->content->LocalPosition().y, 50.0f, 1e-4f);

    engine.RunFrames(200);  // the loop breathes, never entering again
    // The breathing may take the scale anywhere from 0.984 to 1.016.
    EXPECT_NEAR(panel->content->LocalScale().x, 1.0f, 0.016f);
    panel->animator->SetBool(PanelAnimation::IsInButtonParameter, true);
    engine.RunFrames(20);
    EXPECT_NEAR(panel->buttonAlpha->value, 1.0f, 1e-5f);

    // Only the panel's bool is cleared. The button's stays true, so layer 1 adds no further entry
    // while layer 0 goes through Hide to Hidden.
    panel->animator->SetBool(PanelAnimation::IsInParameter, false);
    engine.RunFrames(20);
    EXPECT_EQ(panel->animator->GetCurrentStateInfo().name, PanelAnimation::HiddenState);
    EXPECT_FLOAT_EQ(panel->contentAlpha->value, 0.0f);
    EXPECT_NEAR(panel->content->LocalPosition().y, 50.0f - 400.0f, 1e-4f);
    EXPECT_EQ(panel->entries, (Entries{"Hidden@0", "ButtonHidden@1", "In@0", "Loop@0", "ButtonIn@1",
                                       "Hide@0", "Hidden@0"}));
}

TEST(AnimatorPanel, APopupRestartsInAndClosingMidwayFadesIntoHide) {
    Engine engine;
    const auto panel = MakePanel();
    engine.RunFrames(1);
    // As a popup shows itself: the bool, then the entry from its start.
    panel->animator->SetBool(PanelAnimation::IsInParameter, true);
    // The bool and Play both lead to the same state, yet the list at the end must show "In@0"
    // once.
    panel->animator->Play(PanelAnimation::InState, 0, 0.0f);
    engine.RunFrames(12);
    // Taken midway through the entry, as the baseline for the first frame of the fade.
    const float y = panel->content->LocalPosition().y;
    const float alpha = panel->contentAlpha->value;
    panel->animator->SetBool(PanelAnimation::IsInParameter, false);
    engine.RunFrames(1);
    EXPECT_EQ(panel->animator->GetCurrentStateInfo().name, PanelAnimation::HideState);
    // The fade starts where the entry left the content, not at the exit's first pose.
    EXPECT_NEAR(panel->content->LocalPosition().y, y, 1e-3f);
    EXPECT_NEAR(panel->contentAlpha->value, alpha, 1e-5f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(panel->contentAlpha->value, 0.0f);
    // "Loop@0" is absent because the panel closed before its entry had finished.
    EXPECT_EQ(panel->entries,
              (Entries{"Hidden@0", "ButtonHidden@1", "In@0", "Hide@0", "Hidden@0"}));
}

}  // namespace
}  // namespace content
