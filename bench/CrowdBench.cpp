// A crowd of walking zombies, built as a level builds them: a character controller that moves by
// SimpleMove and turns with LookAt towards a point circling the field, a ground box under them,
// and a trigger capsule either on a child object or on the zombie's own object. One benchmark
// iteration is one whole headless engine frame (update, physics step, everything else), so the
// time shown is what the crowd costs a level frame. Zombies start on a jittered grid three
// units apart, so only a few of them touch each other.
//
// BM_CrowdFloor runs first: the same crowd without the engine (support/CrowdFloor.h), the floor
// that the engine's frame is measured against in the same run.
//
// Counters: `ms_per_frame`, `allocs_per_frame` (a steady frame must allocate nothing), `pairs`
// (trigger and collision pairs in contact after a step, on average), `floor_ratio` (frame time
// over the floor's at the same size) and, on the 10,000 runs, `growth_from_1000` (frame time at
// 10,000 over frame time at 1,000).

#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"
#include "support/CrowdFloor.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr float kSpacing = 3.0f;  // grid step between zombies at the start
constexpr float kSpeed = 4.0f;    // units per second
constexpr int kFrames = 40;
constexpr int kWarmUpFrames = 3;  // colliders taken in, zombies on the ground

enum class TriggerPlace : int { Child = 0, Own = 1 };

// The point the crowd walks towards; it goes once round the field every 20 seconds.
class Lure final : public platform::Component {
public:
    void Place(const Vector3& centre, float radius) {
        _centre = centre;
        _radius = radius;
    }
    const Vector3& Point() const { return _point; }

protected:
    void Update() override {
        _angle += platform::Time::DeltaTime() * 0.31415927f;
        _point = _centre + Vector3(std::cos(_angle), 0.0f, std::sin(_angle)) * _radius;
    }

private:
    Vector3 _centre{0.0f};
    float _radius = 0.0f;
    float _angle = 0.0f;
    Vector3 _point{0.0f};
};

class Zombie final : public platform::Component {
public:
    explicit Zombie(const Lure& lure) : _lure(lure) {}

protected:
    void Awake() override {
        _controller = gameObject().GetComponent<platform::CharacterController>();
    }
    void Update() override {
        Vector3 towards = _lure.Point() - transform().Position();
        towards.y = 0.0f;
        const float length = std::sqrt(towards.x * towards.x + towards.z * towards.z);
        _controller->SimpleMove(length > 1e-3f ? towards / length * kSpeed : Vector3(0.0f));
        transform().LookAt(Vector3(_lure.Point().x, transform().Position().y, _lure.Point().z));
    }

private:
    const Lure& _lure;
    platform::CharacterController* _controller = nullptr;
};

void AddTrigger(GameObject& object) {
    auto* trigger = object.AddComponent<platform::CapsuleCollider>();
    trigger->SetRadius(0.6f);
    trigger->SetHeight(2.2f);
    trigger->SetIsTrigger(true);
}

void BuildCrowd(int count, TriggerPlace place) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float side = static_cast<float>(perRow) * kSpacing;

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({side * 0.5f, -0.5f, side * 0.5f});
    ground->AddComponent<platform::BoxCollider>()->SetSize({side + 20.0f, 1.0f, side + 20.0f});

    auto* lure = GameObject::Create("Lure")->AddComponent<Lure>();
    lure->Place(Vector3(side * 0.5f, 0.0f, side * 0.5f), side * 0.35f);

    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i % perRow) + 0.5f) * kSpacing +
                        platform::Random::Range(-0.5f, 0.5f);
        const float z = (static_cast<float>(i / perRow) + 0.5f) * kSpacing +
                        platform::Random::Range(-0.5f, 0.5f);
        GameObject* zombie = GameObject::Create("Zombie");
        zombie->transform().SetPosition({x, 1.02f, z});
        zombie->AddComponent<platform::CharacterController>();
        if (place == TriggerPlace::Own) {
            AddTrigger(*zombie);
        } else {
            GameObject* hitBox = GameObject::Create("HitBox");
            hitBox->transform().SetParent(&zombie->transform(), false);
            AddTrigger(*hitBox);
        }
        zombie->AddComponent<Zombie>(*lure);
    }
}

// Milliseconds per frame of finished runs, by trigger place (kFloor for the floor) and crowd
// size.
constexpr int kFloor = -1;
std::map<std::pair<int, int>, double>& Results() {
    static std::map<std::pair<int, int>, double> results;
    return results;
}

// Frame time at 10,000 over frame time at 1,000, once both ran.
void CountGrowth(benchmark::State& state, int place, int count, double msPerFrame) {
    const auto smaller = Results().find({place, 1000});
    if (count == 10000 && smaller != Results().end()) {
        state.counters["growth_from_1000"] = msPerFrame / smaller->second;
    }
}

void BM_CrowdFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench_support::CrowdFloor floor(count, 11);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        floor.Frame(platform::Engine::HeadlessDeltaTime);
    }
    double pairs = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        floor.Frame(platform::Engine::HeadlessDeltaTime);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pairs += static_cast<double>(floor.PairCount());
    }
    const double frames = static_cast<double>(state.iterations());
    const double msPerFrame = seconds * 1000.0 / frames;
    Results()[{kFloor, count}] = msPerFrame;
    state.counters["zombies"] = count;
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["pairs"] = pairs / frames;
    CountGrowth(state, kFloor, count, msPerFrame);
}
BENCHMARK(BM_CrowdFloor)
    ->ArgName("zombies")
    ->Arg(30)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

void BM_Crowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto place = static_cast<TriggerPlace>(state.range(1));
    platform::Engine engine(platform::EngineSettings{.seed = 11});
    BuildCrowd(count, place);
    engine.RunFrames(kWarmUpFrames);
    auto& physics = engine.GetModule<platform::PhysicsWorld>();

    double pairs = 0.0;
    double seconds = 0.0;
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(platform::Engine::HeadlessDeltaTime);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pairs += static_cast<double>(physics.ContactCount());
    }
    const std::size_t allocations = bench_support::AllocationCount() - before;
    const double frames = static_cast<double>(state.iterations());
    const double msPerFrame = seconds * 1000.0 / frames;
    Results()[{static_cast<int>(place), count}] = msPerFrame;

    state.counters["zombies"] = count;
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["pairs"] = pairs / frames;
    CountGrowth(state, static_cast<int>(place), count, msPerFrame);
    const auto floor = Results().find({kFloor, count});
    if (floor != Results().end()) {
        state.counters["floor_ratio"] = msPerFrame / floor->second;
    }
    state.SetLabel(place == TriggerPlace::Child ? "trigger on a child" : "trigger on the zombie");
    if (allocations != 0) {
        state.SkipWithError("a steady-state frame allocated");
    }
}
BENCHMARK(BM_Crowd)
    ->ArgNames({"zombies", "own_trigger"})
    ->ArgsProduct({{30, 100, 1000, 10000}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
