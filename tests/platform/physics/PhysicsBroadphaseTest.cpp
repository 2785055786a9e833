// The broadphase against the plain answer: every pair of a crowd tested one by one, in serial
// order, and controllers that meet what moved earlier in the same frame wherever it went.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ContactLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using platform::CharacterController;
using platform::GameObject;
using platform::Vector3;
using testing_support::ContactLog;
using testing_support::Step;
using testing_support::Trace;

struct Ball {
    GameObject* object;
    float radius;
};

// Pairs (i, j), i < j, of balls that overlap, in order: the serials are in creation order.
std::vector<std::pair<std::size_t, std::size_t>> OverlappingPairs(const std::vector<Ball>& balls) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            const Vector3 d =
                balls[i].object->transform().Position() - balls[j].object->transform().Position();
            const float reach = balls[i].radius + balls[j].radius;
            if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach) {
                pairs.emplace_back(i, j);
            }
        }
    }
    return pairs;
}

// The callbacks a step gives when the overlapping pairs go from `before` to `after`.
Trace Notices(const std::vector<Ball>& balls,
              const std::vector<std::pair<std::size_t, std::size_t>>& before,
              const std::vector<std::pair<std::size_t, std::size_t>>& after) {
    Trace trace;
    const auto note = [&](const char* phase, std::pair<std::size_t, std::size_t> pair) {
        const std::string& a = balls[pair.first].object->Name();
        const std::string& b = balls[pair.second].object->Name();
        trace.push_back(a + ".Trigger" + phase + "(" + b + ")");
        trace.push_back(b + ".Trigger" + phase + "(" + a + ")");
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i] < after[j])) {
            note("Exit", before[i++]);
        } else if (i == before.size() || after[j] < before[i]) {
            note("Enter", after[j++]);
        } else {
            note("Stay", after[j++]);
            ++i;
        }
    }
    return trace;
}

// Balls of many sizes (a few of them large enough to span the field) over a wide field, made
// in an order unrelated to where they lie; between steps they drift, and some jump far.
TEST(PhysicsBroadphase, ACrowdGivesThePairsOfEveryPairTestedInSerialOrder) {
    Trace trace;
    platform::Engine engine;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-60.0f, 60.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::uniform_real_distribution<float> drift(-0.4f, 0.4f);
    std::vector<Ball> balls;
    for (int i = 0; i < 1500; ++i) {
        GameObject* object = GameObject::Create("B" + std::to_string(i));
        object->transform().SetPosition({across(random), across(random) * 0.05f, across(random)});
        object->AddComponent<ContactLog>(trace);
        const float radius = i % 297 == 5 ? 30.0f : size(random);
        auto* sphere = object->AddComponent<platform::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        balls.push_back({object, radius});
    }
    std::vector<std::pair<std::size_t, std::size_t>> before;
    for (int frame = 0; frame < 4; ++frame) {
        const std::vector<std::pair<std::size_t, std::size_t>> after = OverlappingPairs(balls);
        ASSERT_EQ(Step(engine, trace), Notices(balls, before, after)) << "frame " << frame;
        EXPECT_EQ(engine.GetModule<platform::PhysicsWorld>().ContactCount(), after.size());
        before = after;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            platform::Transform& transform = balls[i].object->transform();
            const Vector3 jump = i % 13 == 0 ? Vector3(across(random), 0.0f, across(random))
                                             : Vector3(drift(random), 0.0f, drift(random));
            transform.SetPosition(transform.Position() + jump);
        }
    }
}

// Calls SimpleMove with its velocity in every Update, after a jump to `jumpTo` if it is set.
class Mover : public platform::Component {
public:
    Vector3 velocity{0.0f};
    std::optional<Vector3> jumpTo;

protected:
    void Update() override {
        if (jumpTo) {
            transform().SetPosition(*jumpTo);
            jumpTo.reset();
        }
        gameObject().GetComponent<CharacterController>()->SimpleMove(velocity);
    }
};

GameObject* MakeMover(const std::string& name, const Vector3& feet, Trace& trace) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(feet);
    object->AddComponent<ContactLog>(trace);
    object->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    object->AddComponent<Mover>();
    return object;
}

// A controller placed far from where the last step saw it, and moved there, in one Update (its
// bounds leave the room the grid gave them); one moving into that place later in the same frame
// stops against it.
TEST(PhysicsBroadphase, AControllerMeetsOneThatJumpedAndMovedEarlierInTheFrame) {
    Trace trace;
    platform::Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<platform::BoxCollider>()->SetSize({200, 1, 200});
    // Small bodies round the field, so that the grid's cells are as small as they are.
    for (int i = 0; i < 40; ++i) {
        GameObject* post = GameObject::Create("Post" + std::to_string(i));
        post->transform().SetPosition({static_cast<float>(i * 5 - 100), 0.5f, -30.0f});
        post->AddComponent<platform::SphereCollider>()->SetRadius(0.5f);
    }
    GameObject* jumper = MakeMover("Jumper", {60, 0, 60}, trace);
    GameObject* walker = MakeMover("Walker", {0, 0, 0}, trace);
    engine.RunFrames(3);

    jumper->GetComponent<Mover>()->jumpTo = Vector3(2.0f, 0, 0);
    walker->GetComponent<Mover>()->velocity = {120, 0, 0};  // two units in one frame
    engine.RunFrames(1);
    const float gap = jumper->transform().Position().x - walker->transform().Position().x;
    EXPECT_GE(gap, 1.0f);
    EXPECT_LT(gap, 1.0f + 3 * CharacterController::ContactOffset);
    const Trace next = Step(engine, trace);
    EXPECT_NE(std::find(next.begin(), next.end(), "Walker.ControllerHit(Jumper)"), next.end());
}

}  // namespace
