// Signed GETs through ServerRequest and the frame loop, to a loopback server on a thread of its
// own: 1,000 requests with 50 in flight at a time. Reports requests per second and the frame
// step's median and 99th percentile over the frames that begin with 50 requests in flight, so
// that what the requests cost a frame shows. Frames run back to back, as fast as they go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/tools/ServerRequest.h"
#include "platform/core/World.h"
#include "support/LoopbackHttpServer.h"

namespace {

using BaseModule::Tools::ServerRequest;

constexpr int Requests = 1000;
constexpr int InFlight = 50;

class Requester : public Engine::ComponentOf<Requester> {};

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return samples[at];
}

void BM_SignedGets50InFlight(benchmark::State& state) {
    Testing::LoopbackHttpServer server([](const Testing::ReceivedRequest&) {
        return Testing::CannedAnswer{200, "ok"};
    });
    const std::string url = server.Url("/signed");
    std::vector<double> fullFrameMicroseconds;
    std::int64_t answered = 0;
    for (auto _ : state) {
        Engine::World world;
        Requester& requester = world.CreateObject("requester").AddComponent<Requester>();
        int started = 0;
        int finished = 0;
        int failed = 0;
        const ServerRequest::Callback onSuccess = [&](const std::string&) { ++finished; };
        const ServerRequest::Callback onError = [&](const std::string&) {
            ++finished;
            ++failed;
        };
        while (finished < Requests) {
            while (started - finished < InFlight && started < Requests) {
                requester.StartRoutine(ServerRequest::Get(url, onSuccess, onError));
                ++started;
            }
            const bool full = started - finished == InFlight;
            const auto before = std::chrono::steady_clock::now();
            world.Step(1.0f / 60.0f);
            const auto after = std::chrono::steady_clock::now();
            if (full) {
                fullFrameMicroseconds.push_back(
                    std::chrono::duration<double, std::micro>(after - before).count());
            }
        }
        if (failed != 0) {
            state.SkipWithError((std::to_string(failed) + " requests failed").c_str());
            return;
        }
        answered += finished;
    }
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate);
    state.counters["frame_step_median_us"] = Percentile(fullFrameMicroseconds, 0.5);
    state.counters["frame_step_p99_us"] = Percentile(fullFrameMicroseconds, 0.99);
    state.counters["frames_at_50"] = static_cast<double>(fullFrameMicroseconds.size());
}
BENCHMARK(BM_SignedGets50InFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
