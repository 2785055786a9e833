/*
 * Runs particle systems in a headless engine and checks their emission, lifetime, motion and
 * drawing. Each test fills in settings, attaches a system to a new object and steps whole frames
 * of fixed length, so particle counts can be worked out in advance. The frame counts matter: a
 * system emits during the first frame after it starts, and its particles age from the next one.
 * Later tests cover parent and child systems, local and world space, seeding, and restarts through
 * the object's active state. The final one adds a camera to count notifications and draw calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderNotificationReceiver.h"
#include "platform/render/RenderSystem.h"

namespace {

using platform::Engine;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Vector3;

// The fixed step is 1/60 s, so 30 frames make half a second.
constexpr float Frame = Engine::HeadlessDeltaTime;

// A burst of `count` at the start of a `duration` second cycle, nothing else.
ParticleSystem::Settings OneShotBurst(int count, float lifetime, float duration = 0.5f) {
    ParticleSystem::Settings settings;
    settings.looping = false;
    settings.duration = duration;
    settings.rateOverTime = 0.0f;
    // A burst is given as its time within the cycle and its count; time 0 makes it fire in the
    // first step.
    settings.bursts = {{0.0f, count}};
    settings.startLifetime = lifetime;
    return settings;
}

// Without a parent the object is a root; with one, the system becomes a sub-system of any system
// on that parent.
ParticleSystem* AddSystem(const ParticleSystem::Settings& settings, GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create("Effect", parent ? &parent->transform() : nullptr);
    return object->AddComponent<ParticleSystem>(settings);
}

TEST(ParticleSystem, EmittingNeverChangesTheDrawsOfPlay) {
    // Returns the first number play would draw after ten frames. Each call builds an engine with
    // the same seed, so the results differ only if emission consumed numbers from the shared
    // generator.
    auto playDrawAfterFrames = [](int particles) {
        Engine engine({.seed = 11});
        if (particles > 0) {
            ParticleSystem::Settings settings = OneShotBurst(particles, 1.0f);
            // The added rate keeps particles coming after the burst, so emission happens in later
            // frames too.
            settings.rateOverTime = 30.0f;
            AddSystem(settings);
        }
        engine.RunFrames(10);
        return platform::Random::Range(0, 1 << 30);
    };
    EXPECT_EQ(playDrawAfterFrames(0), playDrawAfterFrames(40));
}

TEST(ParticleSystem, AOneShotBurstLivesUntilItsLastParticleDies) {
    Engine engine;
    ParticleSystem* burst = AddSystem(OneShotBurst(12, 0.99f));
    EXPECT_TRUE(burst->IsAlive()) << "playing on awake, before its first step";
    EXPECT_EQ(burst->ParticleCount(), 0);

    engine.RunFrames(1);
    EXPECT_EQ(burst->ParticleCount(), 12);
    engine.RunFrames(40);  // past the 0.5 s cycle: no longer emitting, particles still out
    EXPECT_FALSE(burst->IsEmitting());
    EXPECT_EQ(burst->ParticleCount(), 12);
    EXPECT_TRUE(burst->IsAlive());

    // Emitted in the first frame's step, aged a frame per step: gone at the step that takes them
    // past 0.99 s, the 60th after the first.
    engine.RunFrames(19);
    // After 1 + 40 + 19 = 60 frames the particles have aged 59 steps, 0.983 s, still short of
    // 0.99; one more step makes it 1 s.
    EXPECT_EQ(burst->ParticleCount(), 12);
    engine.RunFrames(1);
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    engine.RunFrames(30);
    EXPECT_EQ(burst->ParticleCount(), 0) << "one shot: no second burst";
}

TEST(ParticleSystem, ALoopingSystemRepeatsItsBurstsAndStaysAlive) {
    Engine engine;
    // The 0.2 s lifetime ends well before the next burst at 0.5 s, so the count drops to zero
    // between bursts and each rise is one whole burst.
    ParticleSystem::Settings settings = OneShotBurst(3, 0.2f, 0.5f);
    settings.looping = true;
    ParticleSystem* fountain = AddSystem(settings);
    int emitted = 0;
    int previous = 0;
    for (int frame = 0; frame < 110; ++frame) {  // 1.83 s: four cycles begin
        engine.RunFrames(1);
        if (fountain->ParticleCount() > previous) {
            emitted += fountain->ParticleCount() - previous;
        }
        previous = fountain->ParticleCount();
        EXPECT_TRUE(fountain->IsAlive());
    }
    // Cycles begin at 0, 0.5, 1 and 1.5 s, with 3 particles each.
    EXPECT_EQ(emitted, 12);
}

TEST(ParticleSystem, TheRateSpreadsWholeParticlesOverTime) {
    Engine engine;
    ParticleSystem::Settings settings;
    settings.rateOverTime = 10.0f;
    // Nothing dies within the test, so the count equals the total emitted so far.
    settings.startLifetime = 100.0f;
    ParticleSystem* steady = AddSystem(settings);
    // One frame beyond the half second keeps the expected count away from a rounding edge: 0.517 s
    // x 10 = 5.17, so 5 whole particles.
    engine.RunFrames(31);  // 0.52 s
    EXPECT_EQ(steady->ParticleCount(), 5);
    engine.RunFrames(30);
    EXPECT_EQ(steady->ParticleCount(), 10);
    engine.RunFrames(600);  // 11.02 s: cycles of 5 s follow each other without a gap or a double
    EXPECT_EQ(steady->ParticleCount(), 110);
}

TEST(ParticleSystem, MaxParticlesCapsTheCount) {
    Engine engine;
    ParticleSystem::Settings settings = OneShotBurst(50, 10.0f);
    settings.maxParticles = 20;
    ParticleSystem* capped = AddSystem(settings);
    engine.RunFrames(2);
    // 20 of the 50 in the burst fit under the limit.
    EXPECT_EQ(capped->ParticleCount(), 20);
}

TEST(ParticleSystem, StopEndsEmissionAndTheParticlesLiveOut) {
    Engine engine;
    ParticleSystem::Settings settings;
    settings.rateOverTime = 60.0f;
    settings.startLifetime = 0.5f;
    ParticleSystem* system = AddSystem(settings);
    engine.RunFrames(10);
    const int out = system->ParticleCount();
    EXPECT_GT(out, 0);
    system->Stop();
    engine.RunFrames(1);
    // Not an exact count, since older particles may expire; it must not grow, because emission has
    // stopped.
    EXPECT_LE(system->ParticleCount(), out);
    EXPECT_TRUE(system->IsAlive());
    // With the frame before, that makes 31 steps since Stop, more than the 0.5 s that the youngest
    // particle can live.
    engine.RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());

    // A system that was stopped and has run empty can be started again.
    system->Play();
    engine.RunFrames(1);
    EXPECT_GT(system->ParticleCount(), 0);
}

TEST(ParticleSystem, IsAliveCountsActiveSubSystems) {
    Engine engine;
    ParticleSystem* parent = AddSystem(OneShotBurst(1, 0.1f, 0.1f));
    ParticleSystem* child = AddSystem(OneShotBurst(1, 2.0f, 0.1f), &parent->gameObject());
    // After half a second the parent's 0.1 s particle is gone while the child's still has about
    // 1.5 s left.
    engine.RunFrames(30);
    // Passing false leaves the children out of the answer; the default includes them.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_TRUE(child->IsAlive());

    child->gameObject().SetActive(false);
    EXPECT_FALSE(parent->IsAlive()) << "an inactive child neither simulates nor keeps it alive";
}

TEST(ParticleSystem, PlayAndStopReachTheSubSystems) {
    Engine engine;
    ParticleSystem::Settings settings = OneShotBurst(1, 1.0f);
    // Neither system starts by itself, so any emission seen below comes from the calls on the
    // parent.
    settings.playOnAwake = false;
    ParticleSystem* parent = AddSystem(settings);
    ParticleSystem* child = AddSystem(settings, &parent->gameObject());
    EXPECT_FALSE(parent->IsAlive());
    parent->Play();
    EXPECT_TRUE(child->IsEmitting());
    // With false only the parent stops, and the child goes on emitting.
    parent->Stop(false);
    EXPECT_FALSE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
}

TEST(ParticleSystem, GravityPullsParticlesDownInWorldSpace) {
    Engine engine;
    ParticleSystem::Settings settings = OneShotBurst(1, 10.0f);
    settings.startSpeed = 0.0f;
    settings.gravityModifier = 1.0f;
    ParticleSystem* falling = AddSystem(settings);
    // Upside down: gravity still pulls towards world -Y.
    falling->transform().SetRotation(platform::Quat::Euler(180.0f, 0.0f, 0.0f));
    // Placed before the first frame, so the particle is emitted at y = 10.
    falling->transform().SetPosition({0.0f, 10.0f, 0.0f});
    engine.RunFrames(61);  // emitted in the first, then 60 steps of falling

    // Each step adds g·dt to the speed and then moves: y = -g·dt²·n(n+1)/2 after n steps.
    const float n = 60.0f;
    // With n = 60 this is 9.81 / 3600 x 1830, about 4.99, so the particle ends near y = 5.01.
    const float fallen = 9.81f * Frame * Frame * n * (n + 1.0f) / 2.0f;
    const Vector3 position = falling->WorldPosition(falling->Particles().front());
    EXPECT_NEAR(position.y, 10.0f - fallen, 1e-3f);
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
}

TEST(ParticleSystem, ParticlesFollowTheObjectUnlessSimulatedInWorldSpace) {
    Engine engine;
    ParticleSystem::Settings settings = OneShotBurst(1, 10.0f);
    // Without speed or gravity the particle stays where it was emitted, so any change in its world
    // position comes from moving the object.
    settings.startSpeed = 0.0f;
    ParticleSystem* local = AddSystem(settings);
    settings.worldSpace = true;
    ParticleSystem* world = AddSystem(settings);
    // Both particles must be emitted while the objects are still at the origin, before the move.
    engine.RunFrames(1);
    local->transform().SetPosition({5.0f, 0.0f, 0.0f});
    world->transform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(local->WorldPosition(local->Particles().front()), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(world->WorldPosition(world->Particles().front()), Vector3(0.0f, 0.0f, 0.0f));
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    const auto run = [] {
        Engine engine(platform::EngineSettings{.seed = 7});
        ParticleSystem::Settings settings = OneShotBurst(20, 5.0f);
        // A sphere of radius 1 scatters the starting points, so the positions depend on the random
        // numbers drawn.
        settings.shape = ParticleSystem::Shape::Sphere;
        settings.radius = 1.0f;
        ParticleSystem* system = AddSystem(settings);
        engine.RunFrames(10);
        std::vector<Vector3> positions;
        for (const auto& p : system->Particles()) {
            positions.push_back(p.position);
        }
        return positions;
    };
    const std::vector<Vector3> first = run();
    EXPECT_EQ(first.size(), 20u);
    // The second run has a new engine with the same seed, and the positions must match exactly,
    // not just closely.
    EXPECT_EQ(first, run());
}

TEST(ParticleSystem, ConeDirectionsStayWithinTheAngle) {
    Engine engine;
    ParticleSystem::Settings settings = OneShotBurst(200, 5.0f);
    settings.coneAngle = 30.0f;
    ParticleSystem* cone = AddSystem(settings);
    engine.RunFrames(1);
    for (const auto& p : cone->Particles()) {
        const Vector3 direction = glm::normalize(p.velocity);
        // The cone opens along +Z, so the z of a unit direction is the cosine of its angle to the
        // axis. A smaller angle has a larger cosine, hence at least cos 30°, about 0.866.
        EXPECT_GE(direction.z, std::cos(glm::radians(30.0f)) - 1e-5f);
        EXPECT_NEAR(glm::length(p.velocity), settings.startSpeed, 1e-4f);
    }
}

TEST(ParticleSystem, DeactivationEndsTheEffectAndReactivationReplaysIt) {
    Engine engine;
    ParticleSystem* burst = AddSystem(OneShotBurst(4, 5.0f));
    engine.RunFrames(2);
    burst->gameObject().SetActive(false);
    // The particles go at once, without a frame in between.
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsAlive());
    burst->gameObject().SetActive(true);
    EXPECT_TRUE(burst->IsAlive());
    engine.RunFrames(1);
    // Only the replayed burst counts: 4, not 8 with the earlier ones.
    EXPECT_EQ(burst->ParticleCount(), 4);
}

// Counts notifications.
class Counter : public platform::Component, public platform::RenderNotificationReceiver {
public:
    void OnWillRenderObject() override { ++count; }
    int count = 0;
};

// The counter sits on the same object as the system, so it is notified when that system is about
// to be drawn.
TEST(ParticleSystem, IsCulledLikeAnyRendererAndCostsOneDrawCallPerCamera) {
    Engine engine;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<platform::Camera>();
    ParticleSystem::Settings settings = OneShotBurst(5, 0.5f);
    ParticleSystem* system = AddSystem(settings);
    auto* counter = system->gameObject().AddComponent<Counter>();

    engine.RunFrames(1);
    EXPECT_EQ(counter->count, 1);
    // Five particles share a single call.
    EXPECT_EQ(platform::RenderSystem::Current().DrawCallCount(), 1);
    engine.RunFrames(40);  // all particles gone: nothing to draw, nothing to notify
    // Cleared so that only the next frame counts; by now 41 frames, about 0.68 s, have outlasted
    // the 0.5 s lifetime.
    counter->count = 0;
    engine.RunFrames(1);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(platform::RenderSystem::Current().DrawCallCount(), 0);
}

}  // namespace
