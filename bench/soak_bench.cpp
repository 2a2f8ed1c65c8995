// A soak: 1,000 headless fights in one process, one after the other in freshly loaded scenes, as
// `boxing --headless --fights 1000` plays them. Whether the last fights cost what the first did
// (wall time of the first and of the last 100) and whether memory stays put (resident memory
// after 10, 100 and 1,000 fights).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptedPlayer.h"
#include "base/tools/Storage.h"
#include "game/scenes/MainScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int Fights = 1000;
constexpr float FrameSeconds = 1.0f / 60.0f;

// The second field of statm counts resident pages, so it is scaled by the page size: 25,600 pages
// of 4,096 bytes come out as 100 MB. If the file cannot be opened, the counts stay 0 and so does
// the result.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

void BM_ThousandFights(benchmark::State& state) {
    // The log sink is shared by the whole process, so the one in place is kept and put back after
    // the run.
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    // The process id in the name keeps two soaks running at once out of each other's data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("boxing-soak-" + std::to_string(::getpid()));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Engine::PlayerPrefs::SetDataDirectory(data);
        BaseModule::Tools::Storage::Clear();
        Engine::World world;
        Engine::Application::Attach(world);
        world.Service<Engine::UI::Screen>().SetSize(720, 1280);
        world.SetFixedDeltaTime(FrameSeconds);
        MainScene::Register(world);
        Host::ScriptedPlayer player({Host::Move{}});
        world.LoadScene(MainScene::BuildIndex);

        Clock::time_point fightsStart = Clock::now();
        double first100 = 0.0;
        double last100 = 0.0;
        while (player.ResultsSeen() < Fights) {
            const int before = player.ResultsSeen();
            player.BeforeFrame(world);
            world.Step(FrameSeconds);
            const int seen = player.ResultsSeen();
            // Frames that finish no fight stop here. Past this point the count has just changed,
            // so each milestone below is sampled once; the equality tests rely on it rising by one
            // at a time.
            if (seen == before) {
                continue;
            }
            if (seen == 10) {
                state.counters["rss_after_10_MB"] = ResidentMegabytes();
            }
            if (seen == 100) {
                state.counters["rss_after_100_MB"] = ResidentMegabytes();
                first100 = std::chrono::duration<double>(Clock::now() - fightsStart).count();
            }
            // The first span was taken at fight 100, so its start point is free to reuse:
            // restarted at 900, it times fights 901 to 1,000.
            if (seen == Fights - 100) {
                fightsStart = Clock::now();
            }
            if (seen == Fights) {
                last100 = std::chrono::duration<double>(Clock::now() - fightsStart).count();
                state.counters["rss_after_1000_MB"] = ResidentMegabytes();
            }
        }
        state.counters["first_100_fights_s"] = first100;
        state.counters["last_100_fights_s"] = last100;
        // Measured from fight 10, not from the start, which leaves out what the first fights load.
        // A rise from 80 to 80.5 MB reads as 512 KB.
        state.counters["growth_10_to_1000_KB"] =
            (state.counters["rss_after_1000_MB"] - state.counters["rss_after_10_MB"]) * 1024.0;
    }
    Engine::PlayerPrefs::SetDataDirectory({});
    std::filesystem::remove_all(data);
    Engine::Log::SetSink(previous);
}
// One iteration already plays all the fights, and another would overwrite the counters.
BENCHMARK(BM_ThousandFights)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
