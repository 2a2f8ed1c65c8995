// The fight screen drawn offscreen at the design resolution of 720x1280, by the GL ES renderer on
// Mesa's software GL (or SDL's painter where no GL ES context can be made; the counter `gl` says
// which): the time a frame takes (median and 99th percentile over the frames of a fight), and how
// it splits between the game's frame step, the walk (our walk of the world and the canvases with
// the commands and buffer updates handed to the driver, or the draw list for the painter) and the
// paint (the driver's rasterising, waited for). Drawing a frame in which the game's step touched
// the heap not at all should not touch it either: the frames where it does are counted. Then the
// start: from the process starting to its first frame, and the same steps timed one by one in
// this process.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoxingProcess.h"
#include "app/ScriptedPlayer.h"
#include "app/ShownWindow.h"
#include "base/tools/Storage.h"
#include "game/scenes/MainScene.h"
#include "game/screens/FightResultWindow.h"
#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"
#include "support/CountingAllocator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float Frame = 1.0f / 60.0f;
constexpr int Width = 720;
constexpr int Height = 1280;
// The fight screen is reached and the first punch aimed well within this.
constexpr int FramesToTheFight = 120;

std::filesystem::path BenchFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("boxing-sdl-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// Scene 0 at the fight, the scripted player at the controls, its preferences in a folder of the
// bench's own with the agreement already accepted.
class FightScreen {
public:
    FightScreen() {
        Engine::PlayerPrefs::SetDataDirectory(BenchFolder() / "data");
        BaseModule::Tools::Storage::Clear();
        BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
        _world = std::make_unique<Engine::World>();
        Engine::Application::Attach(*_world);
        _world->Service<Engine::UI::Screen>().SetSize(Width, Height);
        _world->SetFixedDeltaTime(Frame);
        _capture = &_world->Service<Engine::Sdl::FrameCapture>();
        // The bench captures by hand, to time the walk apart from the step.
        _capture->SetEnabled(false);
        MainScene::Register(*_world);
        _world->LoadScene(MainScene::BuildIndex);
        for (int frame = 0; frame < FramesToTheFight; ++frame) {
            Step();
        }
    }
    ~FightScreen() {
        _world.reset();
        Engine::PlayerPrefs::Close();
    }

    void Step() {
        _player.BeforeFrame(*_world);
        _world->Step(Frame);
    }
    // Still fighting: no result over the fight screen yet.
    bool OnFightScreen() const { return Host::ShownWindow<FightResultWindow>() == nullptr; }
    Engine::Sdl::FrameCapture& Capturer() { return *_capture; }
    const Engine::Sdl::DrawList& Capture() {
        _capture->Capture();
        return _capture->Frame();
    }

private:
    std::unique_ptr<Engine::World> _world;
    Engine::Sdl::FrameCapture* _capture = nullptr;
    Host::ScriptedPlayer _player{{{Fighter::PunchZone::Groin, Fighter::PunchZone::Head}}};
};

void BM_FightFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    Engine::Sdl::OffscreenTarget target(Width, Height);
    auto fight = std::make_unique<FightScreen>();
    target.Attach(fight->Capturer());
    std::vector<double> frames;
    std::vector<double> steps;
    std::vector<double> walks;
    std::vector<double> paints;
    std::size_t triangles = 0;
    std::int64_t quietFrames = 0;
    std::int64_t quietFramesDrawAllocating = 0;
    std::int64_t totalDrawAllocations = 0;
    for (auto _ : state) {
        if (!fight->OnFightScreen()) {
            // The fight is over: a new one, untimed.
            state.PauseTiming();
            fight.reset();
            fight = std::make_unique<FightScreen>();
            target.Attach(fight->Capturer());
            state.ResumeTiming();
        }
        const Clock::time_point start = Clock::now();
        const std::int64_t beforeStep = BenchSupport::HeapAllocations();
        fight->Step();
        const std::int64_t beforeDraw = BenchSupport::HeapAllocations();
        const Clock::time_point stepped = Clock::now();
        // With GL: the walk and the commands handed to the driver; the paint is the driver's
        // own work, waited for.
        const Engine::Sdl::DrawList& list = fight->Capture();
        const Clock::time_point walked = Clock::now();
        target.Present(fight->Capturer());
        const Clock::time_point painted = Clock::now();
        const std::int64_t drawAllocations = BenchSupport::HeapAllocations() - beforeDraw;
        // Quiet: the game's step touched the heap not at all (nothing was made or started, no
        // text changed); drawing such a frame should not either.
        if (beforeDraw == beforeStep) {
            ++quietFrames;
            quietFramesDrawAllocating += drawAllocations > 0 ? 1 : 0;
        }
        totalDrawAllocations += drawAllocations;
        triangles += list.TriangleCount();
        steps.push_back(Seconds(stepped - start));
        walks.push_back(Seconds(walked - stepped));
        paints.push_back(Seconds(painted - walked));
        frames.push_back(Seconds(painted - start));
        state.SetIterationTime(frames.back());
    }
    fight.reset();
    Engine::Log::SetSink(previous);

    double step = 0.0;
    double walk = 0.0;
    double paint = 0.0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        step += steps[i];
        walk += walks[i];
        paint += paints[i];
    }
    const double total = step + walk + paint;
    state.counters["frame_median_ms"] = Percentile(frames, 0.5) * 1e3;
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["step_median_ms"] = Percentile(steps, 0.5) * 1e3;
    state.counters["walk_median_ms"] = Percentile(walks, 0.5) * 1e3;
    state.counters["paint_median_ms"] = Percentile(paints, 0.5) * 1e3;
    // Shares of the whole frame time: ours is the step and the walk, SDL's the paint.
    state.counters["ours_share"] = total > 0.0 ? (step + walk) / total : 0.0;
    state.counters["walk_share"] = total > 0.0 ? walk / total : 0.0;
    state.counters["sdl_share"] = total > 0.0 ? paint / total : 0.0;
    state.counters["triangles"] = static_cast<double>(triangles) /
                                  static_cast<double>(std::max<std::size_t>(frames.size(), 1));
    state.counters["gl"] = target.DrawsWithGl() ? 1.0 : 0.0;
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["quiet_frames_drawing_allocating"] =
        static_cast<double>(quietFramesDrawAllocating);
    state.counters["draw_allocations_per_frame"] =
        static_cast<double>(totalDrawAllocations) /
        static_cast<double>(std::max<std::size_t>(frames.size(), 1));
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1500);

// One frame drawn from a cold start, in this process: the offscreen target (SDL, fonts), the world
// and scene 0, its first frame, its first paint; then what a screenshot adds after it.
void BM_FirstFrameInProcess(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    double targetMade = 0.0;
    double sceneLoaded = 0.0;
    double stepped = 0.0;
    double painted = 0.0;
    double saved = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        Engine::Sdl::OffscreenTarget target(Width, Height);
        const Clock::time_point made = Clock::now();
        Engine::PlayerPrefs::SetDataDirectory(BenchFolder() / "first");
        auto world = std::make_unique<Engine::World>();
        Engine::Application::Attach(*world);
        world->Service<Engine::UI::Screen>().SetSize(Width, Height);
        auto& capture = world->Service<Engine::Sdl::FrameCapture>();
        target.Attach(capture);
        MainScene::Register(*world);
        world->LoadScene(MainScene::BuildIndex);
        const Clock::time_point loaded = Clock::now();
        world->Step(Frame);
        const Clock::time_point firstStep = Clock::now();
        target.Present(capture);
        const Clock::time_point firstPaint = Clock::now();
        const std::string failure = target.SavePng(BenchFolder() / "first.png");
        const Clock::time_point written = Clock::now();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        targetMade += Seconds(made - start);
        sceneLoaded += Seconds(loaded - made);
        stepped += Seconds(firstStep - loaded);
        painted += Seconds(firstPaint - firstStep);
        saved += Seconds(written - firstPaint);
        world.reset();
        Engine::PlayerPrefs::Close();
    }
    Engine::Log::SetSink(previous);
    const double runs =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["sdl_and_fonts_ms"] = targetMade / runs * 1e3;
    state.counters["scene_load_ms"] = sceneLoaded / runs * 1e3;
    state.counters["first_step_ms"] = stepped / runs * 1e3;
    state.counters["first_paint_ms"] = painted / runs * 1e3;
    state.counters["to_first_frame_ms"] =
        (targetMade + sceneLoaded + stepped + painted) / runs * 1e3;
    state.counters["png_write_ms"] = saved / runs * 1e3;
}
BENCHMARK(BM_FirstFrameInProcess)->Unit(benchmark::kMillisecond)->Iterations(20);

// `boxing --screenshot FILE --frames 1` as a process. The file appears the moment its one frame
// has been drawn and read back, so its creation, seen through inotify, marks the first frame; the
// PNG encoding and the shutdown come after it, up to the exit.
void BM_ProcessToFirstFrame(benchmark::State& state) {
    const std::filesystem::path folder = BenchFolder() / "process";
    std::filesystem::create_directories(folder);
    const std::string shotName = "first.png";
    const BoxingProcess boxing({"--screenshot", (folder / shotName).string(), "--frames", "1",
                                "--reset", "--data-dir", (folder / "data").string()});
    const int watcher = inotify_init1(IN_CLOEXEC);
    // The picture is written beside its place and renamed into it: its arrival is the move.
    inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    std::vector<double> toFirstFrame;
    std::vector<double> toExit;
    for (auto _ : state) {
        std::filesystem::remove(folder / shotName);
        const Clock::time_point start = Clock::now();
        const pid_t child = boxing.Start();
        if (child < 0) {
            state.SkipWithError("could not start boxing");
            break;
        }
        bool seen = false;
        while (!seen) {
            pollfd ready{watcher, POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0) {
                break;
            }
            alignas(inotify_event) std::array<char, 4096> events{};
            const ssize_t got = read(watcher, events.data(), events.size());
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                seen = seen || (event->len > 0 && shotName == event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        const Clock::time_point drawn = Clock::now();
        const bool succeeded = BoxingProcess::Succeeded(child);
        const Clock::time_point exited = Clock::now();
        if (!seen || !succeeded) {
            state.SkipWithError("boxing --screenshot failed");
            break;
        }
        toFirstFrame.push_back(Seconds(drawn - start));
        toExit.push_back(Seconds(exited - start));
    }
    close(watcher);
    state.counters["to_first_frame_median_ms"] = Percentile(toFirstFrame, 0.5) * 1e3;
    state.counters["to_exit_median_ms"] = Percentile(toExit, 0.5) * 1e3;
}
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
