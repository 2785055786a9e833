/*
 * Drops a CharacterController onto a box of ground and checks what both sides are told: which
 * callbacks, in what order, with what records. The fixture builds the scene, and a mover calls
 * SimpleMove in Update. The physics step of the next frame, which runs before that frame's
 * Updates, reports what the move met, so a result shows up one frame after its cause. The loggers
 * share one trace, which Step clears before running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/ControllerColliderHit.h"

namespace {

using platform::BoxCollider;
using platform::CharacterController;
using platform::GameObject;
using platform::Vector3;
using testing_support::ContactLog;
using testing_support::Trace;

// Moves its controller with a fixed velocity in every Update.
class Mover : public platform::Component {
public:
    explicit Mover(Vector3 velocity) : velocity(velocity) {}
    Vector3 velocity;

protected:
    void Update() override {
        // The object needs a CharacterController beside this component. SimpleMove adds the fall
        // itself, so a zero velocity still lands the player.
        gameObject().GetComponent<CharacterController>()->SimpleMove(velocity);
    }
};

// Keeps the last records it was given.
class RecordKeeper : public platform::Component, public platform::ContactReceiver {
public:
    // Holds enters only, since stays are not overridden here: one entry after many frames of
    // touching means a single enter.
    std::vector<platform::Collision> collisions;
    std::vector<platform::ControllerColliderHit> hits;

protected:
    void OnCollisionEnter(const platform::Collision& c) override { collisions.push_back(c); }
    void OnControllerColliderHit(const platform::ControllerColliderHit& h) override {
        hits.push_back(h);
    }
};

class PhysicsCollisions : public ::testing::Test {
protected:
    // The ground is made before the player, so in their pair it is told first. Its top lies at y =
    // -0.5 + 0.5 = 0, half a unit below the player's feet.
    PhysicsCollisions() {
        ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<ContactLog>(trace);
        groundKeeper = ground->AddComponent<RecordKeeper>();
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});

        player = GameObject::Create("Player");
        player->transform().SetPosition({0, 0.5f, 0});
        player->AddComponent<ContactLog>(trace);
        playerKeeper = player->AddComponent<RecordKeeper>();
        controller = player->AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
        mover = player->AddComponent<Mover>(Vector3(0.0f));
    }

    Trace Step() {
        trace.clear();
        engine.RunFrames(1);
        return trace;
    }

    Trace trace;  // outlives the engine, whose teardown still reaches the loggers
    platform::Engine engine;
    GameObject* ground;
    GameObject* player;
    RecordKeeper* groundKeeper;
    RecordKeeper* playerKeeper;
    CharacterController* controller;
    Mover* mover;
};

TEST_F(PhysicsCollisions, AControllerLandingOnTheGroundCollidesOnBothSidesAndHitsOnItsOwn) {
    // Half a unit of fall takes about 19 frames. The landing move happens in an Update; the
    // next step reports it, and finds the two touching.
    Trace first;
    // Ends at the first frame that reports anything. The cap of 30 stops a controller that does
    // not land, and `first` then stays empty and fails the check.
    for (int frame = 0; frame < 30 && first.empty(); ++frame) {
        first = Step();
    }
    EXPECT_EQ(first, (Trace{"Player.ControllerHit(Ground)", "Ground.CollisionEnter(Player)",
                            "Player.CollisionEnter(Ground)"}));
    // Each move presses the standing controller down again, so the hit repeats while the enter
    // becomes a stay.
    EXPECT_EQ(Step(), (Trace{"Player.ControllerHit(Ground)", "Ground.CollisionStay(Player)",
                             "Player.CollisionStay(Ground)"}));
}

TEST_F(PhysicsCollisions, ContactsLastWhileTouchingAndEndWhenTheControllerLeaves) {
    engine.RunFrames(60);
    ASSERT_TRUE(controller->IsGrounded());
    mover->SetEnabled(false);
    player->transform().SetPosition({0, 3, 0});
    // The hit of the last move is still reported; the teleport parted the two.
    EXPECT_EQ(Step(), (Trace{"Player.ControllerHit(Ground)", "Ground.CollisionExit(Player)",
                             "Player.CollisionExit(Ground)"}));
    EXPECT_EQ(Step(), Trace{});
}

TEST_F(PhysicsCollisions, RecordsDescribeTheContactFromEachSide) {
    engine.RunFrames(60);
    ASSERT_EQ(playerKeeper->collisions.size(), 1u);
    ASSERT_EQ(groundKeeper->collisions.size(), 1u);
    // A record describes the other collider: the normal points from it to the receiver, and the
    // point lies on its surface. The player rests ContactOffset above the ground, so it is given y
    // = 0 while the ground is given y = ContactOffset.
    const platform::Collision& seenByPlayer = playerKeeper->collisions[0];
    EXPECT_EQ(seenByPlayer.collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(seenByPlayer.normal.y, 1.0f, 1e-3f) << "from the ground up to the player";
    EXPECT_NEAR(seenByPlayer.point.y, 0.0f, 1e-3f) << "on the ground's top";
    EXPECT_NEAR(seenByPlayer.separation, CharacterController::ContactOffset, 1e-3f);
    const platform::Collision& seenByGround = groundKeeper->collisions[0];
    EXPECT_EQ(seenByGround.collider, controller);
    EXPECT_NEAR(seenByGround.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByGround.point.y, CharacterController::ContactOffset, 1e-3f);

    EXPECT_TRUE(groundKeeper->hits.empty()) << "hits go to the controller's object only";
    ASSERT_FALSE(playerKeeper->hits.empty());
    const platform::ControllerColliderHit& hit = playerKeeper->hits.back();
    EXPECT_EQ(hit.controller, controller);
    EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.moveDirection.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsCollisions, AWallRunIntoIsOneHitPerMoveAndAContactUntilLeft) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({3, 1, 0});
    wall->AddComponent<ContactLog>(trace);
    wall->AddComponent<BoxCollider>()->SetSize({1, 2, 10});
    mover->velocity = {4, 0, 0};
    // The wall's near face is at 3 - 0.5 = 2.5, at most 38 frames away at 4 units a second, so 60
    // frames leave the player pressed against it.
    engine.RunFrames(60);
    // Pressing on: every move hits the ground and the wall.
    EXPECT_EQ(Step(), (Trace{"Player.ControllerHit(Ground)", "Player.ControllerHit(Wall)",
                             "Ground.CollisionStay(Player)", "Player.CollisionStay(Ground)",
                             "Player.CollisionStay(Wall)", "Wall.CollisionStay(Player)"}));
    mover->velocity = {-4, 0, 0};
    // This step still reports the last push into the wall, and its Update is the first to move
    // away. The exit comes one step later.
    Step();
    EXPECT_EQ(Step(), (Trace{"Player.ControllerHit(Ground)", "Ground.CollisionStay(Player)",
                             "Player.CollisionStay(Ground)", "Player.CollisionExit(Wall)",
                             "Wall.CollisionExit(Player)"}));
}

TEST_F(PhysicsCollisions, WalkingOverTheSeamOfTwoGroundBoxesNeverStops) {
    GameObject* more = GameObject::Create("MoreGround");
    more->transform().SetPosition({20, -0.5f, 0});
    more->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    mover->velocity = {6, 0, 0};
    // At 0.1 units a frame the player is near x = 6 after these frames and near 12 after the loop,
    // so the seam at x = 10 is crossed inside the loop.
    engine.RunFrames(60);
    const float before = player->transform().Position().x;
    for (int frame = 0; frame < 60; ++frame) {
        const float x = player->transform().Position().x;
        engine.RunFrames(1);
        EXPECT_NEAR(player->transform().Position().x - x, 0.1f, 2e-3f) << "frame " << frame;
        // Rounding over the second box's edge may lift it by a few millimetres, no more.
        EXPECT_NEAR(player->transform().Position().y, CharacterController::ContactOffset, 5e-3f);
    }
    EXPECT_GT(before, 5.0f);
    EXPECT_NEAR(player->transform().Position().x, before + 6.0f, 0.02f);
}

}  // namespace
