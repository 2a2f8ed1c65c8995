/*
 * Plays the real fight headlessly and checks the health bars by counting coloured pixels in a
 * rendered picture. The fixture opens the game scene in a shared world, and PlayUntil lets the
 * scripted player act and the world step until a condition on the fighters or the window holds.
 * The tests then render that same world and compare bar pixels with the fighters' health. The
 * order matters: the bar moves over several frames, so a picture taken as soon as health changes
 * would show it mid-way.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "SceneZeroWorld.h"
#include "app/ScriptedPlayer.h"
#include "app/ShownWindow.h"
#include "game/fight/Fighter.h"
#include "game/scenes/MainScene.h"
#include "game/screens/GameWindow.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

constexpr float Frame = SceneZeroWorld::Frame;
constexpr int Width = 720;
constexpr int Height = 1280;

// The real game, played by the scripted player, drawn offscreen at the design resolution.
class FightPictureTest : public ::testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it has to be set before the first
    // test opens or draws anything.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override { _scene.emplace(world, "fight-picture", Width, Height); }
    void TearDown() override { _scene.reset(); }

    // The condition is tested before each step, so a state that already holds costs no frame and
    // the world stays exactly as the condition saw it. It is tested once more after the last step,
    // so a state reached on the final frame still counts.
    template <class Condition>
    bool PlayUntil(Condition done, float seconds = 120.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            if (done()) {
                return true;
            }
            scriptedPlayer.BeforeFrame(world);
            world.Step(Frame);
        }
        return done();
    }

    // The fighter that is (or is not) the player's, once the fight has set them up.
    const Fighter* FindFighter(bool isPlayer) {
        for (std::size_t i = 0; i < world.ActiveScene().RootCount(); ++i) {
            for (const auto& fighter :
                 world.ActiveScene().RootAt(i).GetComponentsInChildren<Fighter>()) {
                if (fighter->IsPlayer() == isPlayer && fighter->config) {
                    return fighter.Get();
                }
            }
        }
        return nullptr;
    }

    Engine::World world;
    Host::ScriptedPlayer scriptedPlayer{{{Fighter::PunchZone::Groin, Fighter::PunchZone::Head}}};

private:
    // Built in SetUp because it needs the world. Being declared after the world, it also goes
    // first on destruction, so it does not outlive what it was built on.
    std::optional<SceneZeroWorld> _scene;
};

// Green fill pixels along the middle row of a bar's fill rectangle.
int FilledPixels(const Engine::Sdl::RgbaImage& picture, const Engine::UI::Image& fill) {
    const std::array<Engine::Vector3, 4> corners =
        fill.GetComponent<Engine::UI::RectTransform>()->WorldCorners();
    const int left = static_cast<int>(corners[0].x);
    const int right = static_cast<int>(corners[2].x);
    // World y grows upwards from the bottom while picture rows count down from the top. A bar from
    // y 1100 to 1140 has its middle at 1120, which is row 1280 - 1 - 1120 = 159.
    const int row = Height - 1 - static_cast<int>((corners[0].y + corners[1].y) / 2.0f);
    int green = 0;
    for (int x = left; x <= right; ++x) {
        const Engine::Color32 c = picture.At(x, row);
        // These are the same limits as in Green below; change both together or the two tests will
        // disagree about what counts as filled.
        green += c.g > 120 && c.r < 100 && c.b < 100 ? 1 : 0;
    }
    return green;
}

// Needs a child named "Fill" with an Image under the bar; neither lookup is checked for null.
const Engine::UI::Image& Fill(const GameWindow::FighterHealth& health) {
    return *health.progressBar->Owner().Find("Fill")->GetComponent<Engine::UI::Image>();
}

// Pixels of the whole bar, frame included, that `matches`.
int BarPixels(const Engine::Sdl::RgbaImage& picture, const GameWindow::FighterHealth& health,
              bool (*matches)(Engine::Color32)) {
    // Corner 0 is the bottom left, 1 the top left and 2 the top right, so these three give the
    // bar's whole extent.
    const std::array<Engine::Vector3, 4> corners =
        health.progressBar->GetComponent<Engine::UI::RectTransform>()->WorldCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[1].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            count += matches(picture.At(x, Height - 1 - y)) ? 1 : 0;
        }
    }
    return count;
}

// The upper limits on the other two channels keep out pale and mixed colours: (200, 50, 50) is
// red, while (200, 100, 50) is neither red nor green.
bool Red(Engine::Color32 c) {
    return c.r > 120 && c.g < 80 && c.b < 80;
}

bool Green(Engine::Color32 c) {
    return c.g > 120 && c.r < 100 && c.b < 100;
}

TEST_F(FightPictureTest, TheBarOfTheFighterWhoWasHitIsShorterByTheHealthLost) {
    const Fighter* enemy = nullptr;
    const Fighter* player = nullptr;
    // Both fighters are looked up on every frame, since either may be missing early on. The wait
    // ends at the first hit the enemy takes.
    ASSERT_TRUE(PlayUntil([&] {
        enemy = FindFighter(false);
        player = FindFighter(true);
        // Health is 0 until the fight starts.
        return enemy != nullptr && player != nullptr && enemy->Health() > 0 &&
               enemy->Health() < enemy->config->health;
    }));
    GameWindow* screen = Host::ShownWindow<GameWindow>();
    ASSERT_NE(screen, nullptr);
    // The bar runs down smoothly; the picture is taken once it has arrived.
    ASSERT_TRUE(PlayUntil([&] {
        // The exact comparison needs the bar to land on the health value itself, not just near it.
        // Health is read anew each time, so a further hit during the wait moves the goal along.
        return screen->enemyHealth.progressBar->Progress() == static_cast<float>(enemy->Health());
    }));
    world.Step(Frame);
    // The player's bar serves as the measure of a full one, so the ratio below means nothing if
    // the player has lost health too.
    ASSERT_EQ(player->Health(), player->config->health);

    const Engine::Sdl::RgbaImage picture = Engine::Sdl::RenderToImage(world);
    const int playerGreen = FilledPixels(picture, Fill(screen->playerHealth));
    const int enemyGreen = FilledPixels(picture, Fill(screen->enemyHealth));
    // Besides proving the bar is drawn, this keeps pixel rounding within the tolerance: with at
    // least 201 pixels, being off by one changes the ratio by under 0.005.
    ASSERT_GT(playerGreen, 200);
    const float expected =
        static_cast<float>(enemy->Health()) / static_cast<float>(enemy->config->health);
    EXPECT_LT(enemyGreen, playerGreen);
    // With 80 of 100 health left, for example, a player bar of 300 green pixels calls for about
    // 240 on the enemy's.
    EXPECT_NEAR(static_cast<float>(enemyGreen) / static_cast<float>(playerGreen), expected, 0.01f);
}

// A knocked-out fighter's bar is empty: the red of the hit that emptied it dies away with the
// bar instead of standing over its whole length.
TEST_F(FightPictureTest, TheBarOfAKnockedOutFighterEndsEmpty) {
    // The window has to be up before the reference below is taken, as ShownWindow gives null until
    // then.
    ASSERT_TRUE(PlayUntil([&] { return Host::ShownWindow<GameWindow>() != nullptr; }));
    GameWindow& screen = *Host::ShownWindow<GameWindow>();
    const Fighter* enemy = nullptr;
    ASSERT_TRUE(PlayUntil([&] {
        enemy = FindFighter(false);
        // Health drops to 0 at the blow but the bar gets there later, so both are awaited.
        return enemy != nullptr && enemy->config && enemy->Health() == 0 &&
               screen.enemyHealth.progressBar->Progress() == 0.0f;
    }));
    const Engine::Sdl::RgbaImage atTheBlow = Engine::Sdl::RenderToImage(world);
    EXPECT_GT(BarPixels(atTheBlow, screen.enemyHealth, Red), 0) << "the blow shows";
    // The scripted player is left out here, so these frames only let the red fade, with no new
    // scripted action.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(Frame);
    }
    const Engine::Sdl::RgbaImage after = Engine::Sdl::RenderToImage(world);
    EXPECT_EQ(BarPixels(after, screen.enemyHealth, Red), 0);
    EXPECT_EQ(BarPixels(after, screen.enemyHealth, Green), 0);
    // Guards against a picture where the whole screen has gone, which would pass both zero counts
    // above.
    EXPECT_GT(BarPixels(after, screen.playerHealth, Green), 0) << "the winner's bar stays";
}

}  // namespace
