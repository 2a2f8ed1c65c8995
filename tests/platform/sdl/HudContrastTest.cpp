#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SceneZeroWorld.h"
#include "app/ScriptedPlayer.h"
#include "app/ShownWindow.h"
#include "game/fight/DebugEnvironmentToggle.h"
#include "game/fight/Fighter.h"
#include "game/scenes/MainScene.h"
#include "game/screens/AnimatedElement.h"
#include "game/screens/GameWindow.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VertexColor.h"

// The fight screen's texts, drawn over the ring in the dark and in the light surroundings: each
// keeps a contrast of at least 4.5:1 (the readable minimum for body text) against what lies
// right around its letters on the screen.
namespace {

constexpr float Frame = SceneZeroWorld::Frame;
constexpr int Width = 720;
constexpr int Height = 1280;
constexpr double LeastContrast = 4.5;

enum class Surroundings { Dark, Light };

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(Engine::Color32 c) {
    auto linear = [](std::uint8_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Engine::Color32 a, Engine::Color32 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Difference(Engine::Color32 a, Engine::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct ContrastCase {
    Surroundings surroundings;
    Engine::Sdl::OffscreenTarget::Drawing drawing;
};

class HudContrastTest : public ::testing::TestWithParam<ContrastCase> {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override { _scene.emplace(world, "hud-contrast", Width, Height); }
    void TearDown() override { _scene.reset(); }

    void Surround() {
        if (GetParam().surroundings == Surroundings::Light) {
            world.FindAnyComponent<DebugEnvironmentToggle>()->ChangeEnvironment();
        }
    }

    Engine::Sdl::RgbaImage Render() {
        Engine::Sdl::OffscreenTarget target(Width, Height, GetParam().drawing);
        target.Draw(world);
        return target.ReadPixels();
    }

    // The contrast that most of the letters' surroundings keep: the text's own colour, where the
    // screen shows it, against the pixels one to two pixels beyond the letters. A quarter of them
    // may fall below it, for the blend at the letters' edges.
    double TextContrast(Engine::UI::TextLabel& label) {
        const Engine::Sdl::RgbaImage with = Render();
        label.SetEnabled(false);
        const Engine::Sdl::RgbaImage without = Render();
        label.SetEnabled(true);
        const Engine::Color32 ink = Engine::UI::ToColor32(label.Color());
        const Engine::Rect area = label.GetRectTransform()->ScreenRect();
        const int left = std::max(0, static_cast<int>(area.XMin()));
        const int right = std::min(Width - 1, static_cast<int>(area.XMax()));
        const int top = std::max(0, Height - 1 - static_cast<int>(area.YMax()));
        const int bottom = std::min(Height - 1, Height - 1 - static_cast<int>(area.YMin()));
        // The letters: where the label's drawing shows its own colour.
        std::vector<bool> letter(static_cast<std::size_t>(Width) * Height, false);
        auto at = [](int x, int y) { return static_cast<std::size_t>(y) * Width + x; };
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                letter[at(x, y)] = Difference(with.At(x, y), without.At(x, y)) > 30 &&
                                   Difference(with.At(x, y), ink) < 60;
            }
        }
        std::vector<double> contrasts;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (letter[at(x, y)]) {
                    continue;
                }
                int nearest = 3;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= left && nx <= right && ny >= top && ny <= bottom &&
                            letter[at(nx, ny)]) {
                            nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                        }
                    }
                }
                if (nearest == 1 || nearest == 2) {
                    contrasts.push_back(Contrast(ink, with.At(x, y)));
                }
            }
        }
        if (contrasts.empty()) {
            return 0.0;
        }
        std::sort(contrasts.begin(), contrasts.end());
        return contrasts[contrasts.size() / 4];
    }

    Engine::World world;
    Host::ScriptedPlayer scriptedPlayer{{{Fighter::PunchZone::Groin, Fighter::PunchZone::Head}}};

private:
    std::optional<SceneZeroWorld> _scene;
};

TEST_P(HudContrastTest, EveryTextOverTheRingStaysReadable) {
    Surround();
    // Each text is measured once, the first time it is fully shown: the round's announcement
    // at the start, the names, numbers and round while the zones are chosen, the damage number
    // after the first hit.
    std::map<std::string, double> measured;
    for (int frame = 0; frame < 600; ++frame) {
        scriptedPlayer.BeforeFrame(world);
        world.Step(Frame);
        GameWindow* screen = Host::ShownWindow<GameWindow>();
        if (screen == nullptr) {
            continue;
        }
        for (const auto& label : screen->Owner().GetComponentsInChildren<Engine::UI::TextLabel>()) {
            const Engine::SceneObject& object = label->Owner();
            const std::string name = object.ParentObject()->Name() + "/" + object.Name();
            // Texts on a button or a cloud have what is behind them in the window itself.
            if (measured.contains(name) || label->Text().empty() || label->Color().a < 0.999f ||
                object.ParentObject()->GetComponentInParent<Engine::UI::Graphic>()) {
                continue;
            }
            measured[name] = TextContrast(*label);
        }
    }
    for (const char* expected :
         {"GameWindow/RoundAnnounce", "GameWindow/RoundStatic", "GameWindow/DamageText",
          "PlayerHealth/Name", "PlayerHealth/Health", "EnemyHealth/Name", "EnemyHealth/Health"}) {
        EXPECT_TRUE(measured.contains(expected)) << expected << " was never fully shown";
    }
    for (const auto& [name, contrast] : measured) {
        EXPECT_GE(contrast, LeastContrast) << name;
    }
}

using Drawing = Engine::Sdl::OffscreenTarget::Drawing;

std::string CaseName(const ::testing::TestParamInfo<ContrastCase>& info) {
    return std::string(info.param.surroundings == Surroundings::Dark ? "Dark" : "Light") +
           (info.param.drawing == Drawing::Best ? "Gl" : "Painter");
}

INSTANTIATE_TEST_SUITE_P(Surroundings, HudContrastTest,
                         ::testing::Values(ContrastCase{Surroundings::Dark, Drawing::Best},
                                           ContrastCase{Surroundings::Light, Drawing::Best},
                                           ContrastCase{Surroundings::Dark, Drawing::Painter},
                                           ContrastCase{Surroundings::Light, Drawing::Painter}),
                         CaseName);

}  // namespace
