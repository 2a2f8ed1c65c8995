// Writing numbers as the traces and scene files do: the engine's writer, which every toolchain
// has, beside std::to_chars, which it stands in for, on the kinds of value a trace holds.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "platform/core/NumberChars.h"

namespace {

// Frame times, positions and healths: short decimals, and doubles that need all 17 digits.
std::vector<double> TraceValues() {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> position(-10.0, 10.0);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) {
        values.push_back(i % 2 == 0 ? (i / 2) / 60.0 : position(random));
        values.push_back(static_cast<double>(i % 100));
    }
    return values;
}

template <std::string (*Write)(double)>
void BM_Writer(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Write(values[next]));
        next = (next + 1) % values.size();
    }
}
// On std::to_chars where the library has it; the search is what the others get.
BENCHMARK(BM_Writer<Engine::ShortestText>)->Name("BM_ShortestText");
BENCHMARK(BM_Writer<Engine::ShortestTextBySearch>)->Name("BM_ShortestTextBySearch");

void BM_StandardToChars(benchmark::State& state) {
    const std::vector<double> values = TraceValues();
    std::size_t next = 0;
    char buffer[32];
    for (auto _ : state) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, values[next]);
        benchmark::DoNotOptimize(written.ptr);
        next = (next + 1) % values.size();
    }
}
BENCHMARK(BM_StandardToChars);

}  // namespace

BENCHMARK_MAIN();
