/*
 * Exercises a zombie's chase, bite, death and sinking body on a flat ground with a real player
 * actor as its target. State changes asked for by SetMove are entered in a later frame, while
 * SetDead reports death at once and finishes its work when the dead state is entered, so the tests
 * step frames between a request and its check. Default frames last 1/60 s, which is how frame
 * counts turn into seconds here.
 */
#include "game/stage/EnemyActor.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/animation/HumanoidAnimation.h"
#include "game/player/PlayerActor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/SubscriptionScope.h"

namespace {

using game::EnemyActor;
using game::PlayerActor;
using platform::GameObject;
using platform::Vector3;

// Holds one zombie at the origin and one player, both already waiting, plus pointers to the parts
// the zombie was configured with. Tests that need another zombie, or one without a sink, call
// MakeZombie themselves.
class EnemyActorTest : public ::testing::Test {
protected:
    EnemyActorTest() {
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high, so a centre at -0.5 puts its top at y = 0, where the zombies stand.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<platform::BoxCollider>()->SetSize({100, 1, 100});

        zombie = MakeZombie({});
        controller = zombie->GetSettings().characterController.Get();
        body = zombie->GetSettings().characterRoot.Get();
        animator = zombie->GetSettings().animator.Get();
        // The arm is inactive, so the search has to include inactive objects; otherwise the list
        // would be empty and front() undefined.
        hiddenArm = body->GetComponentsInChildren<platform::MeshRenderer>(true).front();
        shadow = zombie->GetSettings().shadow.Get();

        player = GameObject::Create("Player")->AddComponent<PlayerActor>();
        player->Initialize();
        engine.RunFrames(1);  // both enter their wait states
    }

    // A zombie at `at` with a body (one arm hidden), an animator and a shadow, initialised; it
    // enters its wait state at the next frame.
    EnemyActor* MakeZombie(const Vector3& at, std::optional<EnemyActor::DeadBodySink> sink =
                                                  EnemyActor::DeadBodySink{}) {
        GameObject* object = GameObject::Create("Zombie");
        object->transform().SetPosition(at);
        auto* walker = object->AddComponent<platform::CharacterController>();
        walker->SetCenter({0, 1, 0});
        GameObject* figure = GameObject::Create("Body", &object->transform());
        GameObject* arm = GameObject::Create("Arm", &figure->transform());
        arm->SetActive(false);
        arm->AddComponent<platform::MeshRenderer>(
            platform::Mesh::Primitive(platform::PrimitiveType::Cube));
        auto* moves = object->AddComponent<platform::Animator>(
            content::HumanoidAnimation::ZombieController());
        auto* disc = object->AddComponent<platform::BlobShadow>(
            platform::BlobShadow::Settings{.opacity = 0.5f});
        auto* made = object->AddComponent<EnemyActor>();
        made->Configure({.characterController = walker,
                         .characterRoot = figure,
                         .animator = moves,
                         .shadow = disc,
                         .deadBodySink = sink});
        made->Initialize();
        return made;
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
    // Built before the constructor body runs, which already creates objects and steps a frame.
    platform::Engine engine;
    platform::CharacterController* controller;
    GameObject* body;
    platform::MeshRenderer* hiddenArm;
    platform::Animator* animator;
    platform::BlobShadow* shadow;
    EnemyActor* zombie;
    PlayerActor* player;
};

TEST_F(EnemyActorTest, ChasesOverTheGroundAtItsSpeedFacingThePlayer) {
    player->transform().SetPosition({10, 3, 0});  // higher up: the chase stays level
    // Thirty frames are 0.5 s, so the 2 units expected below mean a default speed of 4 units a
    // second.
    Chase();
    engine.RunFrames(30);
    EXPECT_NEAR(Position().x, 2.0f, 0.02f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(Position().y, 0.0f, 0.02f) << "it stays on the ground";
    EXPECT_NEAR(Forward().x, 1.0f, 1e-4f);
    // The height is dropped before normalising: (10, 3, 0) becomes (10, 0, 0) and then (1, 0, 0).
    EXPECT_TRUE(platform::Vec3::ApproximatelyEqual(zombie->MoveVec(), {1, 0, 0}));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "ZombieRun");
}

TEST_F(EnemyActorTest, HoldsStillOnlyWhenCloserThanHalfAUnitOnTheGround) {
    struct Case {
        Vector3 target;
        bool moves;
    };
    // The second target is over 5 units away in space but 0.49 along the ground, so it holds the
    // zombie still. Exactly 0.5 already lets it move, as the limit itself is not closer than half
    // a unit.
    for (const Case& c :
         {Case{{0.49f, 0, 0}, false}, Case{{0.49f, 5, 0}, false}, Case{{0.5f, 0, 0}, true}}) {
        // The same zombie serves all three cases, so its place and heading are put back; a
        // leftover step or turn would pass for movement in the next case.
        zombie->transform().SetPosition({0, 0, 0});
        zombie->transform().SetEulerAngles({0, 0, 0});
        player->transform().SetPosition(c.target);
        Chase();
        engine.RunFrames(1);
        EXPECT_EQ(Position().x > 0.0f, c.moves) << "target x " << c.target.x << " y " << c.target.y;
        // While it holds still it does not turn either: its forward keeps an x of 0.
        EXPECT_NEAR(Forward().x, c.moves ? 1.0f : 0.0f, 1e-4f);
        if (!c.moves) {
            EXPECT_EQ(zombie->MoveVec(), (Vector3{0.49f, 0, 0})) << "the unnormalised distance";
        }
    }
}

TEST_F(EnemyActorTest, AtSpeedZeroItStillTurnsToFaceThePlayer) {
    // Speed zero takes away the step but not the turn, which shows that facing does not depend on
    // distance covered.
    zombie->SetMoveSpeed(0.0f);
    player->transform().SetPosition({-5, 0, 0});
    Chase();
    engine.RunFrames(2);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Forward().x, -1.0f, 1e-4f);
}

TEST_F(EnemyActorTest, BitesOnlyWithinFourUnitsOfADeadPlayerHeightIncluded) {
    // Keeps the zombie at the origin, so that the length of each target position below is the
    // distance being tested.
    zombie->SetMoveSpeed(0.0f);
    // Set by hand, so that a chase which cleared the flag for a living target would be noticed.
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
    // The limit is strict: 3.99 bites and 4 does not. (3, 3, 0) is 3 along the ground but about
    // 4.24 in space, so height counts here, unlike in the chase. At 0.2 the zombie is inside its
    // hold-still distance and must still bite, which also shows the flag turning back on.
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
    // Read after the frame that enters the dead state, so the 30 frames that follow would show any
    // step taken by a dead zombie.
    const Vector3 where = Position();
    engine.RunFrames(30);
    EXPECT_EQ(Position(), where);
    EXPECT_FALSE(controller->Enabled());
    // The arm is inactive and darkens all the same, so a part switched on later would not stand
    // out in its old colour.
    EXPECT_EQ(hiddenArm->SharedMaterial()->MainColor(), (platform::Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Death");
    zombie->SetDead();
    EXPECT_EQ(deaths.size(), 1u);
}

// Whatever the order of wakes and deaths, in one frame or across frames, a zombie dies once,
// is published once and never runs again.
TEST_F(EnemyActorTest, DiesOncePaysOnceAndStaysDeadWhateverTheWakesAround) {
    enum class Order { WakeThenDeathInAFrame, DeathThenWakeInAFrame, WakeLongAfterTheDeath };
    for (const Order order : {Order::WakeThenDeathInAFrame, Order::DeathThenWakeInAFrame,
                              Order::WakeLongAfterTheDeath}) {
        SCOPED_TRACE(static_cast<int>(order));
        // Death is final, so each order needs a zombie of its own. The extra frame lets it enter
        // its wait state before the wake and the death arrive.
        EnemyActor* fresh = MakeZombie({20, 0, 0});
        engine.RunFrames(1);
        int deaths = 0;
        fresh->OnDeadObserver().Subscribe(subs, [&](EnemyActor*) { ++deaths; });
        // Ten units off is well beyond the hold-still distance, so a zombie that wrongly woke
        // would visibly run.
        player->transform().SetPosition(fresh->transform().Position() + Vector3{10, 0, 0});
        switch (order) {
            case Order::WakeThenDeathInAFrame:
                fresh->SetMove(player);
                fresh->SetDead();
                break;
            case Order::DeathThenWakeInAFrame:
                fresh->SetDead();
                fresh->SetMove(player);
                break;
            case Order::WakeLongAfterTheDeath:
                fresh->SetDead();
                engine.RunFrames(30);
                fresh->SetMove(player);
                break;
        }
        // Checked before another frame runs: a wake on either side of the death must neither delay
        // nor undo it.
        EXPECT_TRUE(fresh->IsDead());
        EXPECT_EQ(deaths, 1);
        const Vector3 where = fresh->transform().Position();
        engine.RunFrames(30);
        fresh->SetDead();
        EXPECT_EQ(deaths, 1) << "killed again, it is not paid again";
        EXPECT_TRUE(fresh->IsDead());
        EXPECT_FALSE(fresh->IsMoveState());
        EXPECT_EQ(fresh->transform().Position(), where) << "it never chases";
        EXPECT_EQ(fresh->GetSettings().animator->GetCurrentStateInfo(0).name, "Death");
    }
}

// The body lies still for the delay, goes down evenly through the ground while its shadow
// fades, and is then hidden; the zombie itself stays where it died, dead, with its volumes.
TEST_F(EnemyActorTest, TheDeadBodySinksAfterItsDelayAndIsHiddenWhileTheZombieStays) {
    // The same defaults MakeZombie uses when no sink is passed, so the timings below follow the
    // settings if those change.
    const EnemyActor::DeadBodySink sink{};
    const Vector3 rest = body->transform().LocalPosition();
    zombie->SetDead();
    engine.RunFrames(1);  // enters DeadState
    // Adding 0.5 before the cast rounds to the nearest frame; a product of 89.99999 would
    // otherwise be cut to 89.
    const auto frames = [](float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); };
    // With the frame that entered the dead state this stops one frame short of the delay, before
    // the body may move.
    engine.RunFrames(frames(sink.delay) - 2);
    EXPECT_EQ(body->transform().LocalPosition(), rest) << "it lies still for the delay";
    EXPECT_FLOAT_EQ(shadow->GetSettings().opacity, 0.5f);

    // The total is now 1 + (delay - 2) + (half + 1), exactly the delay plus half the duration.
    // Depth and opacity should both be halfway, the shadow going from 0.5 to 0.25; the tolerances
    // absorb the offset of a frame or so.
    engine.RunFrames(frames(sink.duration / 2.0f) + 1);
    EXPECT_NEAR(body->transform().LocalPosition().y, rest.y - sink.depth / 2.0f, 0.05f);
    EXPECT_NEAR(shadow->GetSettings().opacity, 0.25f, 0.02f);
    EXPECT_TRUE(body->ActiveSelf());

    // Two frames beyond the full duration, so that the hiding step has run as well.
    engine.RunFrames(frames(sink.duration / 2.0f) + 2);
    EXPECT_FALSE(body->ActiveSelf()) << "under the ground, nothing of it is drawn";
    EXPECT_FALSE(shadow->Enabled());
    EXPECT_TRUE(zombie->gameObject().ActiveSelf());
    // Only the body below it moves down; the zombie's own transform must not sink with it.
    EXPECT_EQ(Position(), Vector3(0.0f));
    EXPECT_TRUE(zombie->IsDead());
    EXPECT_FALSE(controller->Enabled());
}

TEST_F(EnemyActorTest, WithoutASinkTheDeadBodyLiesWhereItFellForGood) {
    // Passing nullopt turns sinking off, whereas leaving the argument out gives the default sink.
    EnemyActor* lying = MakeZombie({20, 0, 0}, std::nullopt);
    engine.RunFrames(1);
    GameObject* figure = lying->GetSettings().characterRoot.Get();
    const Vector3 rest = figure->transform().LocalPosition();
    lying->SetDead();
    // 1200 frames, 20 seconds of game time.
    engine.RunFrames(60 * 20);
    EXPECT_TRUE(figure->ActiveSelf());
    EXPECT_EQ(figure->transform().LocalPosition(), rest);
    EXPECT_TRUE(lying->GetSettings().shadow->Enabled());
}

}  // namespace
