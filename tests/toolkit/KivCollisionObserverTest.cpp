/*
 * Walks a character controller over a ground box into a wall and checks which events the observer
 * passes on, frame by frame. Subscribers write every event into one trace, so the order between
 * controller hits and collision phases is checked as well. The steps build on each other: contact
 * begins, persists and ends as the player is moved away.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "support/Recorder.h"
#include "support/SubscriptionScope.h"
#include "toolkit/KivCollisionObserver.h"

namespace {

using platform::BoxCollider;
using platform::CharacterController;
using platform::Collision;
using platform::ControllerColliderHit;
using platform::GameObject;
using platform::Vector3;
using testing_support::Trace;
using toolkit::KivCollisionObserver;

// Walks its controller along +X in every Update while enabled.
class Walk : public platform::Component {
protected:
    void Update() override {
        gameObject().GetComponent<CharacterController>()->SimpleMove({4, 0, 0});
    }
};

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

TEST(KivCollisionObserver, PassesCollisionsAndControllerHitsOnToItsStreams) {
    testing_support::SubscriptionScope subs;
    Trace trace;
    // Declared after the trace, so the engine is torn down while the trace its callbacks write to
    // still exists.
    platform::Engine engine;
    MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    // Centre 1.05 minus half the width of 1 puts the near face at x 0.55.
    MakeBox("Wall", {1.05f, 1, 0}, {1, 2, 10});  // its face is 0.05 from the player's side
    GameObject* player = GameObject::Create("Player");
    // The ground's top is at y 0, since its centre is at -0.5 and it is 1 high. The player starts
    // just the contact offset above it.
    player->transform().SetPosition({0, CharacterController::ContactOffset, 0});
    player->AddComponent<CharacterController>()->SetCenter({0, 1, 0});
    auto* walk = player->AddComponent<Walk>();
    auto* observer = player->AddComponent<KivCollisionObserver>();

    // Builds one callback for each phase: the label is copied into it, the trace is shared.
    const auto note = [&trace](const char* phase) {
        return [&trace, phase](const Collision& c) {
            trace.push_back(std::string(phase) + ":" + c.collider->gameObject().Name());
        };
    };
    observer->CollisionEnterObserver().Subscribe(subs, note("enter"));
    observer->CollisionStayObserver().Subscribe(subs, note("stay"));
    observer->CollisionExitObserver().Subscribe(subs, note("exit"));
    observer->ControllerHitObserver().Subscribe(subs, [&trace](const ControllerColliderHit& hit) {
        trace.push_back("hit:" + hit.collider->gameObject().Name());
    });

    const auto step = [&] {
        // Cleared first, so each result holds the events of one frame only.
        trace.clear();
        engine.RunFrames(1);
        return trace;
    };
    EXPECT_EQ(step(), Trace{"enter:Ground"}) << "standing on it from the start";
    // The first move walks into the wall; the step after reports it.
    EXPECT_EQ(step(), (Trace{"hit:Ground", "hit:Wall", "stay:Ground", "enter:Wall"}));
    EXPECT_EQ(step(), (Trace{"hit:Ground", "hit:Wall", "stay:Ground", "stay:Wall"}));

    walk->SetEnabled(false);
    player->transform().SetPosition({-5, 3, 0});
    // The hits still listed come from the move made in the previous frame, before Walk was
    // disabled, because hits are reported one step late. The exits follow from the jump to a place
    // clear of both boxes.
    EXPECT_EQ(step(), (Trace{"hit:Ground", "hit:Wall", "exit:Ground", "exit:Wall"}));
    // With no move pending and nothing touched, the frame is silent.
    EXPECT_EQ(step(), Trace{});
}

}  // namespace
