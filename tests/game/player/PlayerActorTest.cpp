/*
 * Steps a player actor through its run, goal, win and death on a real engine and checks position,
 * facing, materials, animator state and log lines. The fixture builds the object tree, calls
 * Configure and then Initialize, and steps one frame, so a test begins in the wait state. An event
 * sent with a Set method is readable at once, but its state is entered on the next frame, which is
 * why the tests step one frame before they count movement. The expected distances rest on frames
 * of 1/60 second.
 */
#include "game/player/PlayerActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/animation/HumanoidAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quaternion.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using game::PlayerActor;
using platform::GameObject;
using platform::Vector3;

// A straight path from `start` to `end`.
std::shared_ptr<const platform::BezierPath> StraightPath(const Vector3& start, const Vector3& end) {
    auto path = std::make_shared<platform::BezierPath>(start);
    // Control points at one third and two thirds keep the curve evenly spaced: from z = 0 to z =
    // 40 they lie at 13.33 and 26.67. Distance then grows in proportion to the curve parameter, so
    // a test can expect plain speed times time.
    path->AddSegment(start + (end - start) / 3.0f, start + (end - start) * 2.0f / 3.0f, end);
    return path;
}

// The actor sits on the parent object, with the body and the help as its children. The fixture
// keeps plain pointers to what GameObject::Create returns and deletes none of them itself.
class PlayerActorTest : public ::testing::Test {
protected:
    PlayerActorTest() {
        GameObject* object = GameObject::Create("Player");
        controller = object->AddComponent<platform::CharacterController>();
        body = GameObject::Create("Body", &object->transform());
        auto renderer = [this](const char* name) {
            GameObject* part = GameObject::Create(name, &body->transform());
            // All parts take the same material, so the death test can tell a change to a
            // renderer's own colour from a change to the shared asset.
            return part->AddComponent<platform::MeshRenderer>(
                platform::Mesh::Primitive(platform::PrimitiveType::Cube), shared);
        };
        torso = renderer("Torso");
        hiddenPart = renderer("Hidden");
        // Switched off before the actor is configured, so a search of the body that skips inactive
        // objects would miss this part and fail the death test.
        hiddenPart->gameObject().SetActive(false);
        help = GameObject::Create("Help", &object->transform());
        help->SetActive(false);
        animator = object->AddComponent<platform::Animator>(
            content::HumanoidAnimation::PlayerController());
        player = object->AddComponent<PlayerActor>();
        player->Configure({.characterController = controller,
                           .helpRoot = help,
                           .characterRoot = body,
                           .animator = animator});
        player->Initialize();
        engine.RunFrames(1);  // enters WaitState
    }

    // Sends Move and steps the frame that enters MoveState: the path step starts the frame after.
    void StartRunning() {
        player->SetMove();
        engine.RunFrames(1);
    }
    Vector3 Position() const { return player->transform().Position(); }

    // Members are built before the constructor body runs, so the capture already listens when the
    // wait state is entered there. That is why the log test expects a WaitAwakeState line first.
    platform::LogCapture log;
    platform::Engine engine;
    std::shared_ptr<platform::Material> shared =
        std::make_shared<platform::Material>("Skin", platform::Color{1.0f, 0.5f, 0.0f, 1.0f});
    platform::CharacterController* controller;
    GameObject* body;
    GameObject* help;
    platform::MeshRenderer* torso;
    platform::MeshRenderer* hiddenPart;
    platform::Animator* animator;
    PlayerActor* player;
};

TEST_F(PlayerActorTest, RunsFortyUnitsInTenSecondsAtSpeedFourThenStandsAtTheEnd) {
    player->SetMovePath(StraightPath({0, 0, 0}, {0, 0, 40}));
    StartRunning();
    // The frame inside StartRunning moves nothing. After it, 599 steps of 4/60 units cover 39.933,
    // one step short of the end, and the 600th arrives at 40.
    engine.RunFrames(599);
    EXPECT_NEAR(Position().z, 40.0f - 4.0f / 60.0f, 1e-3f);
    engine.RunFrames(1);
    EXPECT_NEAR(Position().z, 40.0f, 1e-3f);
    // A further second must neither overshoot the end of the path nor leave the move state.
    engine.RunFrames(60);
    EXPECT_NEAR(Position().z, 40.0f, 1e-3f);
    EXPECT_TRUE(player->IsMoveState());
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "FastRun");
}

TEST_F(PlayerActorTest, ASpeedChangeCountsFromTheNextStepAndKeepsTheDistanceCovered) {
    player->SetMovePath(StraightPath({0, 0, 0}, {40, 0, 0}));
    std::vector<float> heard;
    player->MoveSpeedObserver().Subscribe(*player, [&](float v) { heard.push_back(v); });
    StartRunning();
    engine.RunFrames(60);
    player->SetMoveSpeed(8.0f);
    // Sixty frames at 4 units a second cover 4 units and sixty at 8 cover 8, which makes 12.
    // Applying the new speed to the whole time would give 16 instead.
    engine.RunFrames(60);
    EXPECT_NEAR(player->MoveLength(), 12.0f, 1e-3f);
    EXPECT_NEAR(Position().x, 12.0f, 1e-3f);
    EXPECT_EQ(heard, (std::vector<float>{4.0f, 8.0f}));
    // It faces its direction of travel, here world +X.
    EXPECT_NEAR(player->transform().Forward().x, 1.0f, 1e-4f);
}

TEST_F(PlayerActorTest, WithoutAPathItRunsOnTheSpot) {
    // A start away from the origin makes a reset to zero visible, and the comparison below is
    // exact because nothing should write the position.
    player->transform().SetPosition({3, 0, 5});
    StartRunning();
    engine.RunFrames(30);
    EXPECT_EQ(Position(), (Vector3{3, 0, 5}));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "FastRun");
}

TEST_F(PlayerActorTest, AGoalRunsThirtyUnitsAlongZAndASecondGoalRestartsFromWhereItIs) {
    player->SetMovePath(StraightPath({0, 0, 0}, {40, 0, 0}));
    StartRunning();
    engine.RunFrames(30);  // two units along X
    player->SetGoal();
    engine.RunFrames(1);  // enters GoalState
    const Vector3 goalStart = Position();
    engine.RunFrames(1 + 90);  // the run starts, then half of its three seconds
    // The tolerance is wider than one frame of an even run, 30 / 180 = 0.167 units, so being one
    // frame off at the halfway point does not fail the test.
    EXPECT_NEAR(Position().z, goalStart.z + 15.0f, 0.3f);
    EXPECT_NEAR(Position().x, goalStart.x, 1e-4f) << "the path is no longer followed";

    player->SetGoal();
    engine.RunFrames(1);  // enters GoalState again
    const Vector3 secondStart = Position();
    // A run of three seconds is 180 frames, so 200 frames go past its end. Anything left over from
    // the first run, cut off halfway, would show as extra z here.
    engine.RunFrames(1 + 200);
    EXPECT_NEAR(Position().z, secondStart.z + 30.0f, 1e-3f);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "FastRun");
}

TEST_F(PlayerActorTest, GoalAndDeadReadTheLastAcceptedEventBeforeTheStateIsEntered) {
    StartRunning();
    player->SetGoal();
    EXPECT_TRUE(player->IsGoal());
    EXPECT_FALSE(player->IsMoveState());
    // Entering GoalState clears the pending transition. Without this frame Win would be refused,
    // as the second SetGoal is further down.
    engine.RunFrames(1);
    player->SetWin();
    EXPECT_FALSE(player->IsGoal()) << "Win replaces Goal as the last accepted event";

    engine.RunFrames(1);
    player->SetDead();
    EXPECT_TRUE(player->IsDead());
    player->SetGoal();  // refused: a transition is already pending
    EXPECT_TRUE(player->IsDead());
    EXPECT_FALSE(player->IsGoal());
}

TEST_F(PlayerActorTest, WinTurnsTheBodyToFaceNegativeZAndCheers) {
    StartRunning();
    player->SetWin();
    // One frame enters the win state and 31 more let the turn finish. The turn is read from the
    // body, not from the actor's own transform.
    engine.RunFrames(1 + 31);
    EXPECT_NEAR(body->transform().Forward().z, -1.0f, 1e-4f);
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Goal");
}

TEST_F(PlayerActorTest, DeathDarkensEveryBodyRendererSwitchesTheControllerOffAndPlaysDeath) {
    // Uses the same material but stands outside the body, so it shows whether darkening leaked
    // into the shared asset.
    platform::MeshRenderer* bystander =
        GameObject::Create("Bystander")
            ->AddComponent<platform::MeshRenderer>(
                platform::Mesh::Primitive(platform::PrimitiveType::Cube), shared);
    StartRunning();
    player->SetDead();
    engine.RunFrames(2);
    const platform::Color dark{0.1f, 0.1f, 0.1f, 1.0f};
    EXPECT_EQ(torso->SharedMaterial()->MainColor(), dark);
    EXPECT_EQ(hiddenPart->SharedMaterial()->MainColor(), dark) << "inactive renderers too";
    EXPECT_EQ(bystander->SharedMaterial()->MainColor(), (platform::Color{1.0f, 0.5f, 0.0f, 1.0f}))
        << "the shared material is left alone";
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Death");
}

TEST_F(PlayerActorTest, EachStateLogsItsEntry) {
    StartRunning();
    player->SetGoal();
    engine.RunFrames(1);
    player->SetWin();
    engine.RunFrames(1);
    player->SetDead();
    engine.RunFrames(1);
    EXPECT_EQ(log.Texts(platform::LogLevel::Info),
              (std::vector<std::string>{"[PlayerActor]On WaitAwakeState",
                                        "[PlayerActor]On MoveState", "[PlayerActor]On GoalState",
                                        "[PlayerActor]On WinState", "[PlayerActor]On DeadState"}));
}

TEST_F(PlayerActorTest, ShowHelpShowsTheHelpWhenThereIsOne) {
    player->ShowHelp();
    EXPECT_TRUE(help->ActiveSelf());
    // This actor gets neither Configure nor Initialize, so its references are still unset when the
    // calls below reach it.
    PlayerActor* bare = GameObject::Create("Bare")->AddComponent<PlayerActor>();
    bare->ShowHelp();
    bare->SetDeadMaterial();  // neither help nor body: nothing happens
}

}  // namespace
