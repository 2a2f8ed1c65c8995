// The base library's mesh tools at the sizes a screen asks of them: ear clipping of outlines of
// growing corner counts, and the gradient effect's mesh hook on a text label's mesh (one quad a
// letter) cut along three key stops, reshaped as an ellipse, and coloured only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/tools/Triangulator.h"
#include "base/tools/ui/UIGradient.h"
#include "platform/core/World.h"
#include "platform/ui/MeshBuilder.h"

namespace {

using BaseModule::Tools::UI::UIGradient;

// Corners alternate between radius 2 (even index) and 0.8 (odd), counter-clockwise from angle 0,
// so 8 corners give four tips with a notch between each pair. The notches are reflex, which keeps
// ear clipping from getting a convex outline. The count must be even, or the last and first
// corners would both be tips.
std::vector<Engine::Vector2> Star(int corners) {
    std::vector<Engine::Vector2> star;
    for (int i = 0; i < corners; ++i) {
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        const float angle =
            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(corners);
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

void Triangulate(benchmark::State& state) {
    const std::vector<Engine::Vector2> outline = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The triangulator is constructed anew in each pass, so its set-up is timed with the
        // clipping; the outline is built once, outside the loop.
        benchmark::DoNotOptimize(BaseModule::Tools::Triangulator(outline).Triangulate());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Triangulate)->RangeMultiplier(4)->Range(8, 512)->Complexity();

// A label of `letters` boxes, 20 wide and 40 high, side by side.
void FillLabel(Engine::UI::MeshBuilder& builder, int letters) {
    // Without this, quads from the last fill would stay and the label would grow with each call.
    builder.Clear();
    for (int i = 0; i < letters; ++i) {
        // Letter 2 starts at x = 40 and ends at 60, where letter 3 begins.
        const float left = 20.0f * static_cast<float>(i);
        auto corner = [](float x, float y) {
            Engine::UI::UIVertex vertex;
            vertex.position = {x, y, 0.0f};
            return vertex;
        };
        builder.AddQuad(
            {corner(left, 0), corner(left, 40), corner(left + 20, 40), corner(left + 20, 0)});
    }
}

void GradientOnLabel(benchmark::State& state, UIGradient::Type type, bool modifyVertices) {
    Engine::World world;
    UIGradient& gradient = world.CreateObject("Label").AddComponent<UIGradient>();
    gradient.SetGradientType(type);
    gradient.SetModifyVertices(modifyVertices);
    // The stops at 0.25, 0.5 and 0.75 are the inner ones; alpha stays 1 throughout, so only colour
    // varies.
    gradient.SetEffectGradient(Engine::UI::Gradient({{{1, 0, 0, 1}, 0.0f},
                                                     {{1, 1, 0, 1}, 0.25f},
                                                     {{0, 1, 0, 1}, 0.5f},
                                                     {{0, 0, 1, 1}, 0.75f},
                                                     {{1, 1, 1, 1}, 1.0f}},
                                                    {{1.0f, 0.0f}, {1.0f, 1.0f}}));
    Engine::UI::MeshBuilder builder;
    const int letters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // ModifyMesh works on the builder in place, so each pass needs a fresh label, or it would
        // start from the mesh the last one left. The refill is kept out of the time.
        state.PauseTiming();
        FillLabel(builder, letters);
        state.ResumeTiming();
        gradient.ModifyMesh(builder);
        benchmark::DoNotOptimize(builder.CurrentVertCount());
    }
    // Read after the loop, so this is the size of the mesh after the effect, not of the label put
    // in.
    state.counters["vertices"] = builder.CurrentVertCount();
}

void GradientSplitLabel(benchmark::State& state) {
    GradientOnLabel(state, UIGradient::Type::Horizontal, true);
}
// Same gradient and direction as the split case, so the gap between the two is the cost of
// modifying vertices.
void GradientColourLabel(benchmark::State& state) {
    GradientOnLabel(state, UIGradient::Type::Horizontal, false);
}
void GradientRadialLabel(benchmark::State& state) {
    GradientOnLabel(state, UIGradient::Type::Radial, true);
}
BENCHMARK(GradientSplitLabel)->Arg(10)->Arg(40);
BENCHMARK(GradientColourLabel)->Arg(10)->Arg(40);
BENCHMARK(GradientRadialLabel)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
