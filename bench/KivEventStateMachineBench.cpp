// Cost of the event-driven state machine's per-frame work, and proof that a configured machine
// allocates nothing when it accepts an event and carries out the transition.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "support/AllocationCounter.h"
#include "toolkit/KivEventStateMachine.h"

namespace {

enum class EState : int32_t { Wait, Main, Clear };

struct Owner {
    int64_t enters = 0;
    int64_t updates = 0;
};

using Machine = toolkit::KivEventStateMachine<Owner, EState>;

struct CountingState : Machine::State {
    void Enter() override { ++Context()->enters; }
    void Update() override { ++Context()->updates; }
};
struct WaitState : CountingState {};
struct MainState : CountingState {};
struct ClearState : CountingState {};

// Configured as the game's owners do: one any-transition per state, then started.
void Configure(Machine& machine) {
    machine.AddAnyTransition<WaitState>(EState::Wait);
    machine.AddAnyTransition<MainState>(EState::Main);
    machine.AddAnyTransition<ClearState>(EState::Clear);
    machine.SetStartState<WaitState>();
    machine.Update();
}

void ReportAllocations(benchmark::State& state, std::size_t allocations) {
    const double perIteration =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] = perIteration;
    if (allocations != 0) {
        state.SkipWithError("a configured machine allocated while running");
    }
}

// One accepted event and the transition it causes (Exit of the old state, Enter of the new),
// alternating between two states.
void BM_SendEventAndTransition(benchmark::State& state) {
    Owner owner;
    Machine machine(&owner);
    Configure(machine);
    EState next = EState::Main;

    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(machine.SendEvent(next));
        machine.Update();
        next = next == EState::Main ? EState::Clear : EState::Main;
    }
    const std::size_t allocations = bench_support::AllocationCount() - before;

    if (owner.enters != state.iterations() + 1) {
        state.SkipWithError("a transition was not carried out");
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_SendEventAndTransition);

// One frame of a running machine with nothing pending: the current state's Update only.
void BM_UpdateWithoutPendingEvent(benchmark::State& state) {
    Owner owner;
    Machine machine(&owner);
    Configure(machine);

    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        machine.Update();
    }
    const std::size_t allocations = bench_support::AllocationCount() - before;

    benchmark::DoNotOptimize(owner.updates);
    if (owner.updates != state.iterations()) {
        state.SkipWithError("the current state's Update did not run every frame");
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_UpdateWithoutPendingEvent);

}  // namespace

BENCHMARK_MAIN();
