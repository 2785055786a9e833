/*
 * Runs the watcher component against real particle systems and checks when it switches its target
 * off or destroys it. The tests share one short burst and step the engine by frame counts chosen
 * to fall before or after the particles' death. They cover the default targets, nested systems,
 * looping, configured targets, reactivation and an object with no effect at all.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "toolkit/KivAutoDisableParticle.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::ParticleSystem;
using toolkit::KivAutoDisableParticle;

// One burst that is over after 0.2 s (emission and particles).
ParticleSystem::Settings ShortBurst() {
    ParticleSystem::Settings settings;
    // With the rate at zero, the three particles at time 0 are the only emission. They outlive the
    // 0.1 s duration and die at 0.2 s, which is the moment that counts as the end.
    settings.looping = false;
    settings.duration = 0.1f;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 3}};
    settings.startLifetime = 0.2f;
    return settings;
}

TEST(KivAutoDisableParticle, SwitchesItsOwnObjectOffOnceTheEffectIsOver) {
    Engine engine;
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<ParticleSystem>(ShortBurst());
    auto* watcher = effect->AddComponent<KivAutoDisableParticle>();
    engine.RunFrames(1);
    // Nothing was configured, so after one frame the watcher has settled on its own object and the
    // system beside it.
    EXPECT_EQ(watcher->DisableTargetObject(), effect);
    EXPECT_EQ(watcher->TargetParticle(), effect->GetComponent<ParticleSystem>());
    EXPECT_FALSE(watcher->IsEnd());

    // Eleven frames in all must fall short of 0.2 s and twenty-one must go past it, so these
    // counts depend on the engine's frame step.
    engine.RunFrames(10);
    EXPECT_TRUE(effect->ActiveSelf()) << "particles still out";
    engine.RunFrames(10);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(watcher->IsEnd());
}

TEST(KivAutoDisableParticle, FindsTheEffectOnAnActiveDescendantAndWaitsForItsSubSystems) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    // Created ahead of Spark, so a search that counted inactive children would meet this system
    // first.
    GameObject* dormant = GameObject::Create("Dormant", &root->transform());
    dormant->AddComponent<ParticleSystem>(ShortBurst());
    dormant->SetActive(false);
    GameObject* spark = GameObject::Create("Spark", &root->transform());
    auto* sparkSystem = spark->AddComponent<ParticleSystem>(ShortBurst());
    ParticleSystem::Settings longer = ShortBurst();
    // The child's particles live for 1 s against the parent's 0.2 s, so only a check that includes
    // sub-systems keeps the root on at frame 30. By frame 65 the smoke must be gone too.
    longer.startLifetime = 1.0f;
    GameObject::Create("Smoke", &spark->transform())->AddComponent<ParticleSystem>(longer);
    auto* watcher = root->AddComponent<KivAutoDisableParticle>();

    engine.RunFrames(30);  // the spark is over, its smoke is not
    EXPECT_EQ(watcher->TargetParticle(), sparkSystem);
    EXPECT_TRUE(root->ActiveSelf());
    engine.RunFrames(35);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST(KivAutoDisableParticle, ALoopingEffectNeverSwitchesOff) {
    Engine engine;
    GameObject* effect = GameObject::Create("Fire");
    ParticleSystem::Settings settings = ShortBurst();
    settings.looping = true;
    effect->AddComponent<ParticleSystem>(settings);
    effect->AddComponent<KivAutoDisableParticle>();
    // Far more frames than the single burst would need to finish.
    engine.RunFrames(600);
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST(KivAutoDisableParticle, DestroysTheTargetWhenAskedTo) {
    Engine engine;
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<ParticleSystem>(ShortBurst());
    effect->AddComponent<KivAutoDisableParticle>()->Configure({.isDestroy = true});
    // The handle turns false once the object is destroyed, where the raw pointer would dangle.
    platform::Ref<GameObject> handle(effect);
    engine.RunFrames(30);
    EXPECT_FALSE(handle);
}

TEST(KivAutoDisableParticle, ATargetSwitchedOffElsewhereIsLeftAlone) {
    Engine engine;
    GameObject* holder = GameObject::Create("Holder");
    GameObject* target = GameObject::Create("Target");
    auto* particles = GameObject::Create("Particles")->AddComponent<ParticleSystem>(ShortBurst());
    auto* watcher = holder->AddComponent<KivAutoDisableParticle>();
    watcher->Configure(
        {.disableTargetObject = target, .targetParticle = particles, .isDestroy = true});
    // Switched off before the effect ends. The watcher still reaches its end, but must skip the
    // destroy it was configured for.
    target->SetActive(false);
    engine.RunFrames(30);
    EXPECT_TRUE(watcher->IsEnd());
    platform::Ref<GameObject> handle(target);
    // One more frame, so that a destroy carried out late would show.
    engine.RunFrames(1);
    EXPECT_TRUE(handle) << "not destroyed: it was not active";
}

TEST(KivAutoDisableParticle, AfterSwitchingOffItRestsUntilTheObjectIsActivatedAgain) {
    Engine engine;
    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<ParticleSystem>(ShortBurst());
    effect->AddComponent<KivAutoDisableParticle>();
    // A system elsewhere that lives on does not matter once the object is off.
    GameObject::Create("Elsewhere")->AddComponent<ParticleSystem>();
    engine.RunFrames(30);
    ASSERT_FALSE(effect->ActiveSelf());

    effect->SetActive(true);  // the effect plays again on activation
    // The end reached in the first run must not carry over: five frames into the replay the object
    // is still on, and it goes off again only when the new burst is over.
    engine.RunFrames(5);
    EXPECT_TRUE(effect->ActiveSelf());
    engine.RunFrames(25);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST(KivAutoDisableParticle, WithoutAParticleSystemItDoesNothing) {
    Engine engine;
    GameObject* plain = GameObject::Create("Plain");
    auto* watcher = plain->AddComponent<KivAutoDisableParticle>();
    engine.RunFrames(10);
    EXPECT_EQ(watcher->TargetParticle(), nullptr);
    EXPECT_TRUE(plain->ActiveSelf());
    // Having no system to watch does not count as an effect that is over.
    EXPECT_FALSE(watcher->IsEnd());
}

}  // namespace
