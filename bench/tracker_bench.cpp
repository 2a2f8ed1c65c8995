// What one tracker call costs through the facade: with the JNI implementation, in the desktop's
// Java virtual machine against the build's recording plugin (two numbers boxed through valueOf,
// the texts made, the static method looked up and called), and with the stub for comparison.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/native/JavaClass.h"
#include "platform/native/JavaVirtualMachine.h"
#include "statistics/tracker/AndroidZelTrackerImpl.h"
#include "statistics/tracker/StubZelTrackerImpl.h"
#include "statistics/tracker/ZelTracker.h"

namespace {

void BM_AdClickThroughJni(benchmark::State& state) {
    Engine::Native::JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR);
    ZelTracker tracker(std::make_unique<AndroidZelTrackerImpl>(BOXING_RECORDING_TRACKER_PLUGIN));
    const auto plugin = Engine::Native::JavaClass::Open(BOXING_RECORDING_TRACKER_PLUGIN);
    std::int64_t calls = 0;
    for (auto _ : state) {
        tracker.LogAdClick(7, "net", "place", 0.25f, "exact", "{}");
        // The plugin keeps a line per call; let it go now and then, outside the timing.
        if (++calls % 4096 == 0) {
            state.PauseTiming();
            plugin.CallStaticText("takeReceived", {});
            state.ResumeTiming();
        }
    }
    plugin.CallStaticText("takeReceived", {});
}
BENCHMARK(BM_AdClickThroughJni);

void BM_EventThroughJni(benchmark::State& state) {
    Engine::Native::JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR);
    ZelTracker tracker(std::make_unique<AndroidZelTrackerImpl>(BOXING_RECORDING_TRACKER_PLUGIN));
    const auto plugin = Engine::Native::JavaClass::Open(BOXING_RECORDING_TRACKER_PLUGIN);
    std::int64_t calls = 0;
    for (auto _ : state) {
        tracker.LogEvent("fs_visit", "");
        if (++calls % 4096 == 0) {
            state.PauseTiming();
            plugin.CallStaticText("takeReceived", {});
            state.ResumeTiming();
        }
    }
    plugin.CallStaticText("takeReceived", {});
}
BENCHMARK(BM_EventThroughJni);

void BM_AdClickThroughStub(benchmark::State& state) {
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    ZelTracker tracker(std::make_unique<StubZelTrackerImpl>());
    for (auto _ : state) {
        tracker.LogAdClick(7, "net", "place", 0.25f, "exact", "{}");
    }
    Engine::Log::SetSink(previous);
}
BENCHMARK(BM_AdClickThroughStub);

}  // namespace

BENCHMARK_MAIN();
