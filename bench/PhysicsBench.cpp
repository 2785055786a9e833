// One physics step over a field of moving trigger capsules above a ground plane. The field
// keeps the same density at every size, so the overlapping pairs grow with the number of
// capsules (a few at 100, a few hundred at 10,000) and the step time should grow about linearly.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Ground area per capsule; with capsules of radius 0.5 about 3 in 100 touch a neighbour.
constexpr float kAreaPerCapsule = 50.0f;
constexpr float kSpeed = 2.0f;  // units per second
constexpr float kDelta = 1.0f / 60.0f;

struct Walker {
    platform::Transform* transform;
    Vector3 velocity;
};

void BM_PhysicsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::Engine engine(platform::EngineSettings{.seed = 7});
    const float side = std::sqrt(kAreaPerCapsule * static_cast<float>(count));

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({side * 0.5f, -0.5f, side * 0.5f});
    ground->AddComponent<platform::BoxCollider>()->SetSize({side, 1, side});

    std::vector<Walker> walkers;
    walkers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* capsule = GameObject::Create("Capsule");
        capsule->transform().SetPosition(
            {platform::Random::Range(0.0f, side), 2.0f, platform::Random::Range(0.0f, side)});
        capsule->AddComponent<platform::CapsuleCollider>()->SetIsTrigger(true);
        const float heading = platform::Random::Range(0.0f, 6.2831853f);
        walkers.push_back(
            {&capsule->transform(), Vector3(std::cos(heading), 0.0f, std::sin(heading)) * kSpeed});
    }
    auto& physics = engine.GetModule<platform::PhysicsWorld>();
    physics.Step();  // takes every collider in

    double pairs = 0.0;
    for (auto _ : state) {
        for (Walker& walker : walkers) {
            Vector3 position = walker.transform->Position() + walker.velocity * kDelta;
            position.x = std::fmod(position.x + side, side);
            position.z = std::fmod(position.z + side, side);
            walker.transform->SetPosition(position);
        }
        physics.Step();
        pairs += static_cast<double>(physics.ContactCount());
    }
    state.SetComplexityN(count);
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
