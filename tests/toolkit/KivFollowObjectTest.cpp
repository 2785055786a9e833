/*
 * Checks which parts of a target's pose a follower copies, and when in the frame it does so. Each
 * test creates the engine first, then a leader that moves every frame and a follower configured
 * with the leader's transform, and lets RunFrames drive both. The expected positions follow from
 * the number of frames run.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "toolkit/KivFollowObject.h"

namespace {

using platform::Engine;
using platform::GameObject;
namespace Quat = platform::Quat;
using platform::Vector3;
using toolkit::KivFollowObject;

// Moves its object each Update, before the follower's LateUpdate.
class Mover : public platform::Component {
protected:
    // One unit per frame makes the timing visible: after n frames the leader is at x = n, while a
    // follower that copied before this step would still show n - 1.
    void Update() override {
        transform().SetPosition(transform().Position() + Vector3{1.0f, 0.0f, 0.0f});
    }
};

TEST(KivFollowObject, CopiesOnlyWhatItIsToldToAfterTheFramesUpdates) {
    Engine engine;
    GameObject* leader = GameObject::Create("Leader");
    GameObject* parent = GameObject::Create("Parent");
    // The parent's offset and scale separate world from local values. Copying (1, 0, 0) as a local
    // position would put the follower at (2, 5, 0) in the world instead.
    parent->transform().SetPosition({0.0f, 5.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    leader->transform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    leader->transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    leader->AddComponent<Mover>();
    GameObject* follower = GameObject::Create("Follower", &parent->transform());
    auto* follow = follower->AddComponent<KivFollowObject>();
    // Only the target is named, so the checks after the first frame also fix the defaults:
    // position is followed, rotation and scale are not.
    follow->Configure({.target = &leader->transform()});

    engine.RunFrames(1);
    EXPECT_EQ(follower->transform().Position(), Vector3(1.0f, 0.0f, 0.0f)) << "this frame's move";
    EXPECT_LT(Quat::Angle(follower->transform().Rotation(), Quat::Identity), 1e-3f);
    EXPECT_EQ(follower->transform().LocalScale(), Vector3(1.0f));

    follow->Configure({.target = &leader->transform(),
                       .followPosition = false,
                       .followRotation = true,
                       .followLocalScale = true});
    engine.RunFrames(1);
    // The leader has moved on to x = 2 by now; the follower stays at 1 because position is
    // switched off.
    EXPECT_EQ(follower->transform().Position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_LT(Quat::Angle(follower->transform().Rotation(), leader->transform().Rotation()), 1e-3f);
    // The parent doubles this to a world scale of 6. Matching the leader's world scale would have
    // needed a local scale of 1.5.
    EXPECT_EQ(follower->transform().LocalScale(), Vector3(3.0f)) << "local, not world, scale";
}

TEST(KivFollowObject, KeepsTheLastPoseWhenTheTargetIsDestroyed) {
    Engine engine;
    GameObject* leader = GameObject::Create("Leader");
    leader->AddComponent<Mover>();
    GameObject* follower = GameObject::Create("Follower");
    follower->AddComponent<KivFollowObject>()->Configure({.target = &leader->transform()});
    engine.RunFrames(3);
    EXPECT_EQ(follower->transform().Position(), Vector3(3.0f, 0.0f, 0.0f));
    // A Ref can be tested after the object is gone; the raw leader pointer must not be used past
    // the Destroy call.
    platform::Ref<GameObject> handle(leader);
    platform::Destroy(leader);
    engine.RunFrames(3);
    EXPECT_FALSE(handle);
    // Three frames without a target change nothing: the follower neither moves on to x = 6 nor
    // falls back to the origin.
    EXPECT_EQ(follower->transform().Position(), Vector3(3.0f, 0.0f, 0.0f));
}

}  // namespace
