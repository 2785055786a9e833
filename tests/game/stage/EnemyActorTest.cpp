#include "game/stage/EnemyActor.h"

#include <gtest/gtest.h>

#include <vector>

#include "content/animation/HumanoidAnimation.h"
#include "game/player/PlayerActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/SubscriptionScope.h"

namespace {

using game::EnemyActor;
using game::PlayerActor;
using platform::GameObject;
using platform::Vector3;

class EnemyActorTest : public ::testing::Test {
protected:
    EnemyActorTest() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<platform::BoxCollider>()->SetSize({100, 1, 100});

        GameObject* object = GameObject::Create("Zombie");
        controller = object->AddComponent<platform::CharacterController>();
        controller->SetCenter({0, 1, 0});
        body = GameObject::Create("Body", &object->transform());
        GameObject* arm = GameObject::Create("Arm", &body->transform());
        arm->SetActive(false);
        hiddenArm = arm->AddComponent<platform::MeshRenderer>(
            platform::Mesh::Primitive(platform::PrimitiveType::Cube));
        animator = object->AddComponent<platform::Animator>(
            content::HumanoidAnimation::ZombieController());
        zombie = object->AddComponent<EnemyActor>();
        zombie->Configure(
            {.characterController = controller, .characterRoot = body, .animator = animator});
        zombie->Initialize();

        player = GameObject::Create("Player")->AddComponent<PlayerActor>();
        player->Initialize();
        engine.RunFrames(1);  // both enter their wait states
    }

    // Wakes the zombie and steps the frame that enters MoveState; the chase starts the frame after.
    void Chase() {
        zombie->SetMove(player);
        engine.RunFrames(1);
    }
    void KillPlayer() {
        player->SetDead();
        engine.RunFrames(1);
    }
    Vector3 Position() const { return zombie->transform().Position(); }
    Vector3 Forward() const { return zombie->transform().Forward(); }

    testing_support::SubscriptionScope subs;
    platform::Engine engine;
    platform::CharacterController* controller;
    GameObject* body;
    platform::MeshRenderer* hiddenArm;
    platform::Animator* animator;
    EnemyActor* zombie;
    PlayerActor* player;
};

TEST_F(EnemyActorTest, ChasesOverTheGroundAtItsSpeedFacingThePlayer) {
    player->transform().SetPosition({10, 3, 0});  // higher up: the chase stays level
    Chase();
    engine.RunFrames(30);
    EXPECT_NEAR(Position().x, 2.0f, 0.02f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 0.0f, 0.02f) << "it stays on the ground";
    EXPECT_NEAR(Forward().x, 1.0f, 1e-4f);
    EXPECT_TRUE(platform::Vec3::ApproximatelyEqual(zombie->MoveVec(), {1, 0, 0}));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "ZombieRun");
}

TEST_F(EnemyActorTest, HoldsStillOnlyWhenCloserThanHalfAUnitOnTheGround) {
    struct Case {
        Vector3 target;
        bool moves;
    };
    for (const Case& c :
         {Case{{0.49f, 0, 0}, false}, Case{{0.49f, 5, 0}, false}, Case{{0.5f, 0, 0}, true}}) {
        zombie->transform().SetPosition({0, 0, 0});
        zombie->transform().SetEulerAngles({0, 0, 0});
        player->transform().SetPosition(c.target);
        Chase();
        engine.RunFrames(1);
        EXPECT_EQ(Position().x > 0.0f, c.moves) << "target x " << c.target.x << " y " << c.target.y;
        EXPECT_NEAR(Forward().x, c.moves ? 1.0f : 0.0f, 1e-4f);
        if (!c.moves) {
            EXPECT_EQ(zombie->MoveVec(), (Vector3{0.49f, 0, 0})) << "the unnormalised distance";
        }
    }
}

TEST_F(EnemyActorTest, AtSpeedZeroItStillTurnsToFaceThePlayer) {
    zombie->SetMoveSpeed(0.0f);
    player->transform().SetPosition({-5, 0, 0});
    Chase();
    engine.RunFrames(2);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Forward().x, -1.0f, 1e-4f);
}

TEST_F(EnemyActorTest, BitesOnlyWithinFourUnitsOfADeadPlayerHeightIncluded) {
    zombie->SetMoveSpeed(0.0f);
    animator->SetBool("IsBiting", true);
    player->transform().SetPosition({1, 0, 0});
    Chase();
    engine.RunFrames(1);
    EXPECT_TRUE(animator->GetBool("IsBiting")) << "a live target leaves the flag alone";

    KillPlayer();
    struct Case {
        Vector3 target;
        bool biting;
    };
    for (const Case& c : {Case{{3.99f, 0, 0}, true}, Case{{4, 0, 0}, false}, Case{{3, 3, 0}, false},
                          Case{{0.2f, 0, 0}, true}}) {
        player->transform().SetPosition(c.target);
        engine.RunFrames(1);
        EXPECT_EQ(animator->GetBool("IsBiting"), c.biting)
            << "target x " << c.target.x << " y " << c.target.y;
    }
}

TEST_F(EnemyActorTest, DeathIsPublishedOnceDarkensSwitchesTheControllerOffAndStaysPut) {
    std::vector<EnemyActor*> deaths;
    zombie->OnDeadObserver().Subscribe(subs, [&](EnemyActor* e) { deaths.push_back(e); });
    player->transform().SetPosition({10, 0, 0});
    Chase();
    zombie->SetDead();
    EXPECT_TRUE(zombie->IsDead()) << "at once, before DeadState is entered";
    zombie->SetDead();
    EXPECT_EQ(deaths, std::vector<EnemyActor*>{zombie}) << "a second death publishes nothing";

    engine.RunFrames(1);
    const Vector3 where = Position();
    engine.RunFrames(30);
    EXPECT_EQ(Position(), where);
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(hiddenArm->SharedMaterial()->MainColor(), (platform::Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Death");
    zombie->SetDead();
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(EnemyActorTest, ADeathRefusedBehindAPendingWakeIsStillPublished) {
    int deaths = 0;
    zombie->OnDeadObserver().Subscribe(subs, [&](EnemyActor*) { ++deaths; });
    zombie->SetMove(player);
    zombie->SetDead();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(zombie->IsDead()) << "the wake came first in this frame";
}

}  // namespace
