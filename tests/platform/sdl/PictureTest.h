#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/backends/sdl/RgbaImage.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

// A world on a small screen, drawn offscreen: no display is needed, so the tests run anywhere.
// Each test runs with the GL renderer (which must be there: Mesa's software GL serves without a
// GPU) and with SDL's painter, the fallback where no GL ES context can be made.
class PictureTest : public ::testing::TestWithParam<Engine::Sdl::OffscreenTarget::Drawing> {
public:
    static std::string DrawingName(
        const ::testing::TestParamInfo<Engine::Sdl::OffscreenTarget::Drawing>& drawing) {
        return drawing.param == Engine::Sdl::OffscreenTarget::Drawing::Best ? "Gl" : "Painter";
    }

protected:
    static constexpr int Side = 200;

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override { world.Service<Engine::UI::Screen>().SetSize(Side, Side); }

    Engine::Sdl::RgbaImage Picture() {
        Engine::Sdl::OffscreenTarget target(Side, Side, GetParam());
        EXPECT_EQ(target.DrawsWithGl(), GetParam() == Engine::Sdl::OffscreenTarget::Drawing::Best);
        target.Draw(world);
        return target.ReadPixels();
    }

    // Pixels of the picture (column, row from the top) that match.
    static int Count(const Engine::Sdl::RgbaImage& picture,
                     const std::function<bool(Engine::Color32)>& matches) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                count += matches(picture.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    static bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 2) {
        auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }

    Engine::World world;
};
