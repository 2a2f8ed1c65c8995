// Reading a state machine as it grows: states that each fire an event of their own, go on to the
// next by a trigger and play a track, so that every name the parser keeps grows with them. The
// time per state should stay flat (Complexity reports O(N)). Beside it, the fighter's own machine,
// the largest file the game reads at start-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {

std::string Machine(int states) {
    std::string json = R"({"parameters":[{"name":"Next","type":"trigger"}],"layers":[{)"
                       R"("defaultState":"S0","states":[)";
    for (int i = 0; i < states; ++i) {
        const std::string name = "S" + std::to_string(i);
        json += (i == 0 ? "" : ",") + std::string(R"({"name":")") + name +
                R"(","length":1,"loop":true,"events":[{"time":0.5,"function":"On)" + name +
                R"("}],"tracks":[{"path":"Part)" + name +
                R"(","property":"localPosition.x","keys":[[0,0],[1,1]]}]})";
    }
    json += R"(],"transitions":[)";
    for (int i = 0; i < states; ++i) {
        json += (i == 0 ? "" : ",") + std::string(R"({"from":"S)") + std::to_string(i) +
                R"(","to":"S)" + std::to_string((i + 1) % states) +
                R"(","conditions":[{"parameter":"Next","mode":"trigger"}]})";
    }
    return json + "]}]}";
}

void BM_ParseMachine(benchmark::State& state) {
    const std::string json = Machine(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto controller = Engine::AnimatorController::Parse(json, "animators/big.json");
        if (!controller) {
            state.SkipWithError("the machine did not load");
            break;
        }
        benchmark::DoNotOptimize(controller);
    }
    state.SetComplexityN(state.range(0));
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseMachine)
    ->RangeMultiplier(4)
    ->Range(312, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ParseFighterFile(benchmark::State& state) {
    const std::optional<std::string> json = Engine::Assets::ReadText("animators/fighter.json");
    if (!json) {
        state.SkipWithError("animators/fighter.json cannot be read");
        return;
    }
    for (auto _ : state) {
        auto controller = Engine::AnimatorController::Parse(*json, "animators/fighter.json");
        if (!controller) {
            state.SkipWithError("the fighter's machine did not load");
            break;
        }
        benchmark::DoNotOptimize(controller);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json->size()));
}
BENCHMARK(BM_ParseFighterFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
