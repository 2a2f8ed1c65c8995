// Building the game's scenes: scene 0 loaded afresh in a new world (its templates included), and a
// copy of the fight screen's template made and thrown away, as opening the Game window does.
#include <benchmark/benchmark.h>

#include "base/windows/WindowsManager.h"
#include "game/scenes/MainScene.h"
#include "game/screens/WindowType.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace {

void BM_LoadScene0(benchmark::State& state) {
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    for (auto _ : state) {
        Engine::World world;
        world.Service<Engine::UI::Screen>().SetSize(720, 1280);
        MainScene::Register(world);
        world.LoadScene(MainScene::BuildIndex);
        benchmark::DoNotOptimize(world.ActiveScene().RootCount());
    }
    Engine::Log::SetSink(previous);
}
BENCHMARK(BM_LoadScene0)->Unit(benchmark::kMicrosecond);

void BM_InstantiateFightScreen(benchmark::State& state) {
    const Engine::Log::Sink previous = Engine::Log::SetSink({});
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    MainScene::Register(world);
    world.LoadScene(MainScene::BuildIndex);
    const auto manager = world.FindAnyComponent<BaseModule::Windows::WindowsManager>();
    const Engine::SceneObject& game =
        *manager->windows.at(static_cast<std::size_t>(ToId(WindowType::Game)));
    // Under an inactive parent the copy is made and re-pointed but does not wake: the cost
    // measured is the copy's alone.
    Engine::SceneObject& parked = world.CreateObject("Parked");
    parked.SetActive(false);
    for (auto _ : state) {
        Engine::SceneObject& copy = world.Instantiate(game, &parked);
        world.DestroyImmediate(copy);
    }
    Engine::Log::SetSink(previous);
}
BENCHMARK(BM_InstantiateFightScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
