// The meteor's look over its life: the falling fireball goes out once it is down, so that its
// fire does not lie on the road hiding what stands behind it while the blast plays.

#include <gtest/gtest.h>

#include "content/stage/AttackPrefabs.h"
#include "game/stage/AttackActorMeteor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "support/SceneHarness.h"

namespace {

TEST(MeteorLook, TheFireballFallsThenGoesOutWithinAFifthOfASecondOfLanding) {
    testing_support::SceneHarness harness;
    platform::GameObject* meteor = harness.Instantiate(content::MeteorPrefab());
    auto* actor = meteor->GetComponent<game::AttackActorMeteor>();
    actor->Initialize();
    actor->OnStart({0.0f, 0.0f, 10.0f}, nullptr);
    const platform::GameObject& fireball = meteor->transform().Find("Fireball")->gameObject();
    const platform::GameObject& explosion = meteor->transform().Find("Explosion")->gameObject();

    constexpr int FramesPerSecond = 60;
    const auto framesFor = [](float seconds) {
        return static_cast<int>(seconds * FramesPerSecond);
    };
    harness.Step(framesFor(game::AttackActorMeteor::FallSeconds * 0.5f));
    EXPECT_TRUE(fireball.ActiveInHierarchy()) << "falling";
    EXPECT_FALSE(explosion.ActiveInHierarchy());
    harness.Step(framesFor(game::AttackActorMeteor::FallSeconds * 0.5f + 0.2f));
    EXPECT_TRUE(explosion.ActiveInHierarchy()) << "the blast plays";
    EXPECT_FALSE(fireball.ActiveInHierarchy()) << "the fire that fell has gone out";
    const platform::Ref<platform::GameObject> attack = meteor;
    harness.Step(framesFor(2.0f));  // past the attack's life
    EXPECT_FALSE(attack) << "nothing is left once the attack's life is over";
}

}  // namespace
