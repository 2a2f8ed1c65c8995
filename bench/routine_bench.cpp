// Resuming delayed routines: frames of a world whose only work is routines that wait for the next
// frame or for the end of the frame, and how often a resume touches the heap.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"
#include "support/CountingAllocator.h"

namespace {

class Ticker : public Engine::ComponentOf<Ticker> {
public:
    std::int64_t ticks = 0;

    Engine::Routine EveryFrame() {
        for (;;) {
            co_await Engine::WaitForNextFrame{};
            ++ticks;
        }
    }
    Engine::Routine EveryEndOfFrame() {
        for (;;) {
            co_await Engine::WaitForEndOfFrame{};
            ++ticks;
        }
    }
};

void BM_ResumeRoutines(benchmark::State& state) {
    Engine::World world;
    Ticker& ticker = world.CreateObject("Ticker").AddComponent<Ticker>();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        ticker.StartRoutine(i % 2 == 0 ? ticker.EveryFrame() : ticker.EveryEndOfFrame());
    }
    world.Step(1.0f / 60.0f);
    const std::int64_t ticksBefore = ticker.ticks;
    const std::int64_t allocationsBefore = BenchSupport::HeapAllocations();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    const auto resumes = static_cast<double>(ticker.ticks - ticksBefore);
    state.counters["resumes_per_second"] = benchmark::Counter(resumes, benchmark::Counter::kIsRate);
    state.counters["allocations_per_resume"] =
        static_cast<double>(BenchSupport::HeapAllocations() - allocationsBefore) / resumes;
}

BENCHMARK(BM_ResumeRoutines)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
