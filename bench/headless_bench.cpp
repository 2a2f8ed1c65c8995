// A whole fight through the screens, headless: the game loop in-process (frames a second of wall
// time, the scripted player pressing the on-screen buttons), and the `boxing --headless` process
// from its start to its exit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "BoxingProcess.h"
#include "app/HeadlessHost.h"
#include "platform/core/Log.h"

namespace {

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("boxing-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_HeadlessFightInProcess(benchmark::State& state) {
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    Host::Options options;
    options.headless = true;
    options.trace = true;
    options.dataDirectory = BenchFolder() / "in-process";
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::ostringstream trace;
        std::ostringstream errors;
        if (Host::RunHeadless(options, trace, errors) != 0) {
            state.SkipWithError(errors.str().c_str());
            break;
        }
        // The last line's frame count is the number of frames the fight took.
        const std::string text = trace.str();
        const std::size_t at = text.rfind("\"frame\":");
        frames += std::stoll(text.substr(at + 8));
    }
    Engine::Log::SetSink(previous);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_fight"] =
        static_cast<double>(frames) /
        static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_HeadlessFightInProcess)->Unit(benchmark::kMillisecond);

void BM_HeadlessFightProcess(benchmark::State& state) {
    const BoxingProcess boxing({"--headless", "--data-dir", (BenchFolder() / "process").string()});
    for (auto _ : state) {
        const pid_t child = boxing.Start();
        if (child < 0 || !BoxingProcess::Succeeded(child)) {
            state.SkipWithError("boxing --headless failed");
            break;
        }
    }
}
BENCHMARK(BM_HeadlessFightProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
