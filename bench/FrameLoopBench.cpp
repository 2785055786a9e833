// Cost of one headless frame of the engine core with many running components, and proof that a
// steady-state frame allocates nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/AllocationCounter.h"

namespace {

// A typical busy component: it moves its object, publishes a value that others listen to, and
// runs a routine that wakes every frame.
class Mover : public platform::Component {
public:
    explicit Mover(platform::FloatReactiveProperty& clock) : _clock(clock) {}

protected:
    void Start() override {
        _clock.Subscribe(*this, [this](float value) { _heard += value; });
        StartCoroutine(Tick());
    }
    void Update() override {
        transform().SetLocalPosition(transform().LocalPosition() + platform::Vector3{0, 0, 0.1f});
    }
    void LateUpdate() override { benchmark::DoNotOptimize(_heard); }

private:
    platform::Routine Tick() {
        for (;;) {
            ++_ticks;
            co_await platform::NextFrame();
        }
    }
    platform::FloatReactiveProperty& _clock;
    float _heard = 0.0f;
    int64_t _ticks = 0;
};

class Clock : public platform::Component {
public:
    platform::FloatReactiveProperty time;

protected:
    void Update() override { time.SetValue(time.Value() + 1.0f); }
};

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Engine engine;
    auto* clock = platform::GameObject::Create("Clock")->AddComponent<Clock>();
    for (int64_t i = 0; i < state.range(0); ++i) {
        platform::GameObject::Create("Mover")->AddComponent<Mover>(clock->time);
    }
    engine.RunFrames(3);  // starts, first subscriptions, routines under way

    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine.Frame(platform::Engine::HeadlessDeltaTime);
    }
    const std::size_t allocations = bench_support::AllocationCount() - before;
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) {
        state.SkipWithError("a steady-state frame allocated");
    }
}
BENCHMARK(BM_HeadlessFrame)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
