// Whole fights at the fixed step, headless, with a stand-in for the fight screen: how many frames
// a second of wall time the simulation runs, and how often a frame touches the heap.
#include <benchmark/benchmark.h>


#include "game/scenes/FightScene.h"
#include "game/support/StandInFightScreen.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct FightRunner {
    Engine::World world;
    Engine::Handle<StandInFightScreen> screen;

    FightRunner() {
        world.RegisterScene(0, [this](Engine::World& w) {
            const FightObjects fight = BuildFight(w);
            auto& standIn = w.CreateObject("StandInScreen").AddComponent<StandInFightScreen>();
            standIn.controller = fight.controller;
            screen = Engine::Handle<StandInFightScreen>(standIn);
        });
        world.LoadScene(0);
    }

    struct Counts {
        std::int64_t frames = 0;
        std::int64_t quietFrames = 0;
        std::int64_t quietFramesThatAllocated = 0;
        std::int64_t allocations = 0;
    };

    // Plays one fight to its end, then reloads the scene as the result screen does.
    void PlayFight(Counts& counts) {
        while (!screen->finished) {
            const std::size_t journalBefore = screen->journal.size();
            const std::size_t routinesBefore = world.Routines().ActiveCount();
            const std::int64_t before = BenchSupport::HeapAllocations();
            world.Step(Frame);
            const std::int64_t made = BenchSupport::HeapAllocations() - before;
            ++counts.frames;
            counts.allocations += made;
            // Quiet: nothing announced, no routine started or ended (each start is a call that
            // comes with something happening in the fight).
            if (screen->journal.size() == journalBefore &&
                world.Routines().ActiveCount() == routinesBefore) {
                ++counts.quietFrames;
                counts.quietFramesThatAllocated += made > 0 ? 1 : 0;
            }
        }
        world.LoadScene(0);
    }
};

void BM_FightsInARow(benchmark::State& state) {
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    FightRunner::Counts counts;
    for (auto _ : state) {
        FightRunner runner;
        for (int fight = 0; fight < state.range(0); ++fight) {
            runner.PlayFight(counts);
        }
    }
    Engine::Log::SetSink(previous);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(counts.frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_fight"] = static_cast<double>(counts.frames) /
                                         static_cast<double>(state.iterations() * state.range(0));
    state.counters["allocations_per_frame"] =
        static_cast<double>(counts.allocations) / static_cast<double>(counts.frames);
    state.counters["quiet_frames_allocating"] =
        static_cast<double>(counts.quietFramesThatAllocated);
    state.counters["quiet_frames"] = static_cast<double>(counts.quietFrames);
}

BENCHMARK(BM_FightsInARow)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
