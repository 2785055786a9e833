/*
 * Runs character controllers through a headless engine and checks where they end up after a known
 * number of frames. The fixture supplies an engine, a ground slab and a shared contact trace; a
 * walker object pairs a controller with a component that calls SimpleMove in its Update, so motion
 * happens only while frames run and that component is enabled. Expected positions follow from 60
 * frames per second: velocity times frames over 60, cut short by walls, ground or other
 * controllers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::BoxCollider;
using platform::CharacterController;
using platform::GameObject;
using platform::Vector3;
using testing_support::ContactLog;
using testing_support::Trace;

constexpr float kRest = CharacterController::ContactOffset;  // gap kept to surfaces
constexpr float kTolerance = 2e-3f;

// Calls SimpleMove with a fixed velocity in every Update and keeps the range of heights it saw.
class Walker : public platform::Component {
public:
    explicit Walker(Vector3 velocity) : velocity(velocity) {}

    Vector3 velocity;
    // Both extremes start far outside any height used here, so the first Update replaces them.
    float lowest = 1e9f;
    float highest = -1e9f;
    bool lastResult = false;

protected:
    void Update() override {
        // Needs a controller on the same object, which MakeWalker adds before the Walker.
        auto* controller = gameObject().GetComponent<CharacterController>();
        lastResult = controller->SimpleMove(velocity);
        // Sampled after the move, so the range holds the height each frame ended at, not the
        // height it started from.
        lowest = std::min(lowest, transform().Position().y);
        highest = std::max(highest, transform().Position().y);
    }
};

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        // Centred at y = -0.5 and 1 thick, so its top face is at y = 0 and a resting height equals
        // the gap above it.
        GameObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        ground->SetLayer(platform::LayerMask::GroundLayer);
    }

    GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<ContactLog>(trace);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }

    // A 2-unit tall controller of radius 0.5 whose feet are at the object's position.
    GameObject* MakeWalker(const std::string& name, const Vector3& position,
                           const Vector3& velocity) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<ContactLog>(trace);
        object->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
        object->AddComponent<Walker>(velocity);
        return object;
    }

    // The controller's centre is raised by half its height, so the object's position is the
    // capsule's lowest point and compares directly with kRest.
    static Vector3 Feet(const GameObject* object) { return object->transform().Position(); }

    Trace trace;  // outlives the engine, whose teardown still reaches the loggers
    platform::Engine engine;
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAndWalksOverIt) {
    // Starts at height 0 without the gap, so the very first move already has to bring it to kRest
    // for the lowest value to pass.
    GameObject* player = MakeWalker("Player", {0, 0, 0}, {0, 0, 0});
    auto* walker = player->GetComponent<Walker>();
    engine.RunFrames(120);
    EXPECT_NEAR(walker->lowest, kRest, kTolerance) << "gravity never pulls it into the ground";
    EXPECT_NEAR(walker->highest, kRest, kTolerance);
    EXPECT_TRUE(player->GetComponent<CharacterController>()->IsGrounded());
    EXPECT_TRUE(walker->lastResult);

    walker->velocity = {3, 0, -1.5f};
    // Sixty frames are one second, so the distance covered equals the velocity: 3 along x and -1.5
    // along z.
    engine.RunFrames(60);
    EXPECT_NEAR(Feet(player).x, 3.0f, kTolerance);
    EXPECT_NEAR(Feet(player).z, -1.5f, kTolerance);
    // The range still covers the standing phase too, so neither starting to walk nor walking may
    // cause a dip or a hop.
    EXPECT_NEAR(walker->lowest, kRest, kTolerance);
    EXPECT_NEAR(walker->highest, kRest, kTolerance);
    const Vector3 velocity = player->GetComponent<CharacterController>()->Velocity();
    EXPECT_NEAR(velocity.x, 3.0f, 1e-2f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-2f);
}

TEST_F(CharacterControllerTest, FallsWithGravityUntilItLands) {
    GameObject* player = MakeWalker("Player", {0, 5, 0}, {0, 0, 0});
    auto* controller = player->GetComponent<CharacterController>();
    engine.RunFrames(30);
    // Speed gains g/60 each frame before the frame's move: after n frames it has fallen
    // g * n * (n + 1) / 2 / 60^2.
    const float fallen = 9.81f * 30 * 31 / 2 / 3600;
    // With n = 30 the fall is 9.81 * 465 / 3600, about 1.267, which leaves the feet near 3.733.
    EXPECT_NEAR(Feet(player).y, 5.0f - fallen, 1e-3f);
    EXPECT_FALSE(controller->IsGrounded());
    // The speed by now is 9.81 * 30 / 60, about 4.9 downwards.
    EXPECT_LT(controller->Velocity().y, -4.0f);

    // A fall of 5 units takes about 60 frames, so roughly half of the 120 run so far are spent on
    // the ground.
    engine.RunFrames(90);
    EXPECT_NEAR(Feet(player).y, kRest, kTolerance);
    EXPECT_TRUE(controller->IsGrounded());
    engine.RunFrames(1);
    // One frame of gravity adds about 0.16, so the bound tolerates that much but no leftover fall
    // speed.
    EXPECT_NEAR(controller->Velocity().y, 0.0f, 0.2f) << "the fall speed is gone once landed";
}

struct WallCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters gtest
    // accepts there.
    const char* name;
    Vector3 velocity;
    Vector3 expectedFeet;  // after two seconds
};

class CharacterControllerWall : public CharacterControllerTest,
                                public ::testing::WithParamInterface<WallCase> {};

// The wall's face is at x = 4.5; the capsule (radius 0.5) stops kRest short of it.
TEST_P(CharacterControllerWall, StopsAtTheWallAndSlidesAlongIt) {
    MakeBox("Wall", {5, 2, 0}, {1, 4, 40});
    GameObject* player = MakeWalker("Player", {0, 0, 0}, GetParam().velocity);
    engine.RunFrames(120);
    const Vector3 expected = GetParam().expectedFeet;
    EXPECT_NEAR(Feet(player).x, expected.x, kTolerance);
    EXPECT_NEAR(Feet(player).y, expected.y, kTolerance);
    EXPECT_NEAR(Feet(player).z, expected.z, kTolerance);
    EXPECT_TRUE(player->GetComponent<CharacterController>()->IsGrounded());
}

// Two seconds at speed 3 would reach x = 6 without the wall. The diagonal case loses only its x
// motion and still covers 2 * 2 = 4 along z; walking away reaches the full -6.
INSTANTIATE_TEST_SUITE_P(CharacterController, CharacterControllerWall,
                         ::testing::Values(WallCase{"HeadOn", {3, 0, 0}, {4.0f - kRest, kRest, 0}},
                                           WallCase{
                                               "Diagonal", {3, 0, 2}, {4.0f - kRest, kRest, 4}},
                                           WallCase{"AwayFromIt", {-3, 0, 0}, {-6, kRest, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, ControllersBlockEachOther) {
    GameObject* left = MakeWalker("Left", {-3, 0, 0}, {2, 0, 0});
    GameObject* right = MakeWalker("Right", {3, 0, 0}, {-2, 0, 0});
    // They start 6 apart and close at 4 units per second, so they meet after about 75 frames and
    // push against each other for the rest.
    engine.RunFrames(180);
    const float gap = Feet(right).x - Feet(left).x;
    // Two radii of 0.5 make 1.0 the distance at which the capsules touch; the upper bound allows
    // each of them its own gap.
    EXPECT_GE(gap, 1.0f);
    EXPECT_LT(gap, 1.0f + 2 * kRest + kTolerance);
}

TEST_F(CharacterControllerTest, PlacingTheObjectIsATeleportUntilTheNextMove) {
    MakeBox("Wall", {5, 2, 0}, {1, 4, 40});
    GameObject* player = MakeWalker("Player", {0, 0, 0}, {0, 0, 0});
    auto* walker = player->GetComponent<Walker>();
    // With the Walker off nothing calls SimpleMove, so only the transform moves the player.
    walker->SetEnabled(false);
    engine.RunFrames(1);
    player->transform().SetPosition({4.8f, 0, 0});  // into the wall
    engine.RunFrames(2);
    EXPECT_EQ(Feet(player), Vector3(4.8f, 0, 0)) << "no collision response without a move";

    walker->SetEnabled(true);
    // At x = 4.8 the way out to the left is 0.8 long and to the right 1.2, so the single move must
    // end on the left side.
    engine.RunFrames(1);
    EXPECT_NEAR(Feet(player).x, 4.0f - kRest, kTolerance) << "pushed out the shortest way";
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorTouchesAndItsContactsEnd) {
    GameObject* zone = GameObject::Create("Zone");
    zone->transform().SetPosition({0, 1, 0});
    zone->AddComponent<ContactLog>(trace);
    auto* sphere = zone->AddComponent<platform::SphereCollider>();
    sphere->SetRadius(0.9f);
    sphere->SetIsTrigger(true);
    GameObject* player = MakeWalker("Player", {0, 0, 0}, {0, 0, 0});
    engine.RunFrames(3);
    // The player stands inside the zone from the first frame, so later frames report a stay. This
    // proves the contact existed before it is cut off.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Zone.TriggerStay(Player)"), trace.end());

    auto* controller = player->GetComponent<CharacterController>();
    controller->SetEnabled(false);
    const Vector3 feet = Feet(player);
    trace.clear();
    EXPECT_FALSE(controller->SimpleMove({5, 0, 0}));
    engine.RunFrames(3);
    EXPECT_EQ(trace, Trace{}) << "no exit, no stay, no hits";
    EXPECT_EQ(Feet(player), feet);
    // At height 1.5 the ray crosses both the player's place and the trigger sphere, so it misses
    // only if neither counts as a hit.
    EXPECT_FALSE(platform::Physics::Raycast({{0, 1.5f, -5}, {0, 0, 1}}));

    // Another controller walks through where it stands.
    GameObject* other = MakeWalker("Other", {-3, 0, 0}, {3, 0, 0});
    // From -3, two seconds at speed 3 end at x = 3, past the disabled player at 0. A blocked
    // walker would stop near x = -1.
    engine.RunFrames(120);
    EXPECT_NEAR(Feet(other).x, 3.0f, kTolerance);
}

}  // namespace
