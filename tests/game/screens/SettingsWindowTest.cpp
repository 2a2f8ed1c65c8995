/*
 * Checks that the sound and vibration switches outlive a restart, that an open pop-up holds the
 * fight at the player's choice, and that the gear opens it in no other phase. The tests launch the
 * game through the base fixture, then step it until a phase or window turns up while a scripted
 * player makes the fight moves.
 */
#include <gtest/gtest.h>

#include "SceneZeroFixture.h"
#include "app/PlayerControls.h"
#include "game/screens/SettingsWindow.h"
#include "game/screens/WindowType.h"
#include "platform/audio/Sounds.h"

namespace {

using BaseModule::Tools::Storage;

// The settings pop-up over the real fight screen, worked through pointer events as a finger would.
class SettingsWindowTest : public SceneZeroFixture {
protected:
    // The first fight, waiting for the player's first attack.
    void StartFight() {
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return Controller().ActivePhase() == GamePhase::ChooseAttack; },
                             &player));
    }

    Engine::UI::Button& Gear() const { return *Showing<GameWindow>()->settingsButton; }

    // Press and release get a frame each, so the game sees the key held in one step and let go in
    // the next.
    void PressBackKey() {
        world->GetInput().PressKey(Engine::Key::Escape);
        world->Step(Frame);
        world->GetInput().ReleaseKey(Engine::Key::Escape);
        world->Step(Frame);
    }

    Host::ScriptedPlayer player{{{Fighter::PunchZone::Groin, Fighter::PunchZone::Head}}};
};

TEST_F(SettingsWindowTest, TogglesAreKeptAcrossARestartAndTheWindowShowsThem) {
    StartFight();
    EXPECT_TRUE(Host::CanBePressed(*world, Gear()));
    Click(Gear());
    SettingsWindow* settings = Showing<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->soundToggle->IsOn());
    EXPECT_TRUE(settings->vibroToggle->IsOn());

    Click(*settings->soundToggle);
    EXPECT_FALSE(Storage::SoundsEnabled());
    // The stored flag and the running sound service are checked apart, since the switch has to
    // change the present game as well as the next launch.
    EXPECT_FALSE(world->Service<Engine::Audio::Sounds>().Enabled());
    Click(*settings->vibroToggle);
    EXPECT_FALSE(Storage::VibroEnabled());
    Click(*settings->BackButton());
    EXPECT_EQ(Showing<SettingsWindow>(), nullptr);
    EXPECT_NE(Showing<GameWindow>(), nullptr);

    // The old world goes first, then the preferences are closed, so the choices have to survive
    // both. The settings pointer came from that world and is looked up again below.
    world.reset();
    Engine::PlayerPrefs::Close();
    StartGame();
    EXPECT_FALSE(Storage::SoundsEnabled());
    EXPECT_FALSE(Storage::VibroEnabled());
    EXPECT_FALSE(world->Service<Engine::Audio::Sounds>().Enabled());
    ASSERT_TRUE(
        RunUntil([&] { return Controller().ActivePhase() == GamePhase::ChooseAttack; }, &player));
    Click(Gear());
    settings = Showing<SettingsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->soundToggle->IsOn());
    EXPECT_FALSE(settings->vibroToggle->IsOn());
    Click(*settings->soundToggle);
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(world->Service<Engine::Audio::Sounds>().Enabled());
}

TEST_F(SettingsWindowTest, TheChoiceWaitsWhileItIsOpenAndGoesOnOnceItIsClosed) {
    StartFight();
    Click(Gear());
    ASSERT_NE(Showing<SettingsWindow>(), nullptr);
    // The player tries for its zone all along; the pop-up is over it.
    EXPECT_FALSE(RunUntil([&] { return Controller().ActivePhase() != GamePhase::ChooseAttack; },
                          &player, 10.0f));
    // The run above has to use up its limit with the phase unchanged. This adds that the turn is
    // still open, so the fight was held and not stuck elsewhere.
    EXPECT_TRUE(Host::PlayerCanAct(*world));

    Click(*Showing<SettingsWindow>()->BackButton());
    ASSERT_TRUE(RunUntil([&] { return Controller().ActivePhase() == GamePhase::ChooseBlock; },
                         &player, 10.0f));

    // The guard choice waits too, and the back key closes the pop-up alone.
    Click(Gear());
    ASSERT_NE(Showing<SettingsWindow>(), nullptr);
    PressBackKey();
    EXPECT_EQ(Showing<SettingsWindow>(), nullptr);
    EXPECT_NE(Showing<GameWindow>(), nullptr);
    EXPECT_EQ(Controller().ActivePhase(), GamePhase::ChooseBlock);
}

TEST_F(SettingsWindowTest, TheGearOpensItOnlyWhileThePlayerIsChoosing) {
    StartGame();
    bool sawOtherPhases = false;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const GameWindow* fight = Showing<GameWindow>();
        if (fight == nullptr) {
            player.BeforeFrame(*world);
            world->Step(Frame);
            continue;
        }
        const GamePhase phase = Controller().ActivePhase();
        const bool choosing = phase == GamePhase::ChooseAttack || phase == GamePhase::ChooseBlock;
        ASSERT_EQ(fight->settingsButton->IsInteractable(), choosing) << ToString(phase);
        // Only frames 0, 20, 40 and so on try the press; the check above runs on each frame with a
        // fight screen.
        if (!choosing && frame % 20 == 0) {
            sawOtherPhases = true;
            // Pressed anyway, as a finger released in the frame the phase ended would be.
            Engine::UI::Button& gear = *fight->settingsButton;
            // The button is made interactable for this one press, then set back to false, the
            // value just asserted for this phase, so the next frame's check isn't upset by the
            // test itself.
            gear.SetInteractable(true);
            gear.Press();
            gear.SetInteractable(false);
            ASSERT_EQ(Showing<SettingsWindow>(), nullptr) << ToString(phase);
        }
        player.BeforeFrame(*world);
        world->Step(Frame);
    }
    // Without this, a run that never left the choosing phases would pass with no press tried.
    EXPECT_TRUE(sawOtherPhases);
}

}  // namespace
