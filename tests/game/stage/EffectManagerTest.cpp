/*
 * Plays effects through a manager set up with small hand-made templates and watches them show a
 * variant, follow a target and expire. Templates are builders that run when an effect is spawned,
 * and the manager puts the result under a common root. The tests hold effects in a Ref, which
 * turns false once the object is destroyed, and advance time in quarter-second frames so that ages
 * such as 1.0 are reached exactly.
 */
#include "game/stage/EffectManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/stage/Effect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "toolkit/KivObjectHolder.h"

namespace {

using game::Effect;
using game::EffectManager;
using EEffectType = game::EffectManager::EEffectType;
using platform::GameObject;
using platform::Ref;
using platform::Vector3;

// An effect living `time` seconds, with two variants "A" and "B".
platform::Prefab EffectTemplate(float time) {
    // The builder runs after this function has returned, so it must capture `time` by value.
    return platform::Prefab("Effect", [time] {
        GameObject* root = GameObject::Create("Effect");
        // A height of its own, which Play must replace and not add to: the first test expects
        // exactly the point it asked for.
        root->transform().SetPosition({0, 0.5f, 0});
        auto* particle = root->AddComponent<platform::ParticleSystem>();
        auto* holder = root->AddComponent<toolkit::KivObjectHolder>();
        // The order here is the variant index: 0 shows A and 1 shows B.
        holder->SetObjects({GameObject::Create("A", &root->transform()),
                            GameObject::Create("B", &root->transform())});
        root->AddComponent<Effect>()->Configure(
            {.time = time, .mainParticle = particle, .effectObjects = holder});
        return root;
    });
}

class EffectManagerTest : public ::testing::Test {
protected:
    EffectManagerTest() {
        // The tests play four types against these three templates. BreakBlock gets the one-second
        // effect and CrushDead the one of time zero; of the two coin types, one gets an object
        // without an Effect and the other has no entry.
        manager->Configure(
            {.templates = {EffectTemplate(1.0f), EffectTemplate(0.0f),
                           platform::Prefab("Bare", [] { return GameObject::Create("Bare"); })},
             .templateRoot = &root->transform()});
    }
    // `variant` must name a child of the effect, as the result of Find is used unchecked.
    static bool Shown(Effect* effect, const char* variant) {
        return effect->transform().Find(variant)->gameObject().ActiveSelf();
    }

    // Declared first so that it exists before the initialisers below create their objects.
    platform::Engine engine;
    GameObject* root = GameObject::Create("Effects");
    EffectManager* manager = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
};

TEST_F(EffectManagerTest, PlayShowsOneVariantAtThePointUnderTheRootAndExpiresAfterItsTime) {
    Ref<Effect> effect = manager->Play(EEffectType::BreakBlock, {1, 2, 3}, nullptr, 1);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->transform().Parent(), &root->transform());
    EXPECT_EQ(effect->transform().Position(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(Shown(effect.Get(), "A"));
    EXPECT_TRUE(Shown(effect.Get(), "B"));
    EXPECT_NE(effect->MainParticle(), nullptr);
    // Four frames of 0.25 s add up to exactly 1.0 s; the effect goes only when its age is greater,
    // at 1.25 s.
    engine.RunFrames(4, 0.25f);
    EXPECT_TRUE(effect) << "an age of exactly its time is not past it";
    engine.RunFrames(1, 0.25f);
    EXPECT_FALSE(effect);
}

TEST_F(EffectManagerTest, AnEffectOfTimeZeroGoesInItsFirstFrame) {
    Ref<Effect> effect = manager->Play(EEffectType::CrushDead, {}, nullptr, 0);
    engine.RunFrames(1);
    EXPECT_FALSE(effect);
}

TEST_F(EffectManagerTest, AnIndexOutsideTheVariantsHidesThemAllAndTheEffectLivesOn) {
    Ref<Effect> effect = manager->Play(EEffectType::BreakBlock, {}, nullptr, 5);
    EXPECT_FALSE(Shown(effect.Get(), "A"));
    EXPECT_FALSE(Shown(effect.Get(), "B"));
    engine.RunFrames(4, 0.25f);
    EXPECT_TRUE(effect);
}

TEST_F(EffectManagerTest, ItFollowsItsTargetAndStaysWhereTheTargetDied) {
    GameObject* target = GameObject::Create("Target");
    Ref<Effect> effect = manager->Play(EEffectType::BreakBlock, {}, &target->transform(), 0);
    target->transform().SetPosition({5, 0, 0});
    engine.RunFrames(1, 0.25f);
    EXPECT_EQ(effect->transform().Position(), (Vector3{5, 0, 0}));
    target->transform().SetPosition({6, 0, 0});
    // The effect still reaches x = 6 in the next frame, so the destroyed target has to remain
    // readable until the effect has followed it.
    platform::Destroy(target);
    engine.RunFrames(1, 0.25f);
    EXPECT_EQ(effect->transform().Position(), (Vector3{6, 0, 0})) << "followed in its last frame";
    engine.RunFrames(2, 0.25f);
    EXPECT_EQ(effect->transform().Position(), (Vector3{6, 0, 0}));
    engine.RunFrames(1, 0.25f);
    EXPECT_FALSE(effect) << "still expires on time";
}

TEST_F(EffectManagerTest, NothingIsSpawnedWithoutATemplateOrAnEffectOnIt) {
    EXPECT_EQ(manager->Play(EEffectType::CoinGetPlayer, {}, nullptr, 0), nullptr);
    EXPECT_EQ(manager->Play(EEffectType::CoinGetItem, {}, nullptr, 0), nullptr);
}

TEST_F(EffectManagerTest, AnEffectPlacedInTheSceneExpiresCountingFromItsCreation) {
    // Instantiated directly, without Play, so the age must count from creation: alive at 0.5 s,
    // gone at 0.75 s.
    Ref<Effect> placed = platform::Instantiate(EffectTemplate(0.5f))->GetComponent<Effect>();
    engine.RunFrames(2, 0.25f);
    EXPECT_TRUE(placed);
    engine.RunFrames(1, 0.25f);
    EXPECT_FALSE(placed);
}

}  // namespace
