#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ScriptedPlayer.h"
#include "base/tools/Storage.h"
#include "base/tools/VibroController.h"
#include "game/fight/Fighter.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/SceneZeroFixture.h"
#include "platform/native/JavaClass.h"
#include "platform/native/JavaVirtualMachine.h"

// A whole fight of the real game, lost by the scripted player, with the game's vibration calls
// going to the build's recording stand-in for the phone's plugin: each punch the player takes
// buzzes the phone, as long as the player has left vibration on.
namespace {

using BaseModule::Tools::Storage;
using BaseModule::Tools::VibroController;
using Engine::Native::JavaClass;
using Zone = Fighter::PunchZone;

struct VibrationCase {
    const char* name;
    bool vibrationOn;
};

class HitTakenVibrationTest : public SceneZeroFixture,
                              public ::testing::WithParamInterface<VibrationCase> {
protected:
    static void SetUpTestSuite() {
        Engine::Native::JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR);
    }
    void SetUp() override {
        SceneZeroFixture::SetUp();
        VibroController::UsePluginClass(BOXING_RECORDING_VIBRATION_PLUGIN);
        Received();
    }
    void TearDown() override {
        VibroController::UseBuildsPluginClass();
        SceneZeroFixture::TearDown();
    }

    // What the plugin was told since it was last asked, one call a line.
    static std::string Received() {
        return JavaClass::Open(BOXING_RECORDING_VIBRATION_PLUGIN)
            .CallStaticText("takeReceived", {});
    }
};

TEST_P(HitTakenVibrationTest, EachPunchTakenBuzzesWhileVibrationIsOn) {
    Storage::SetLicenseAgreementWasShown(true);
    Storage::SetVibroEnabled(GetParam().vibrationOn);
    StartGame();
    int hitsTaken = 0;
    Controller().onDamageTaken.Subscribe([&](Fighter& defender, std::int32_t /*damage*/) {
        hitsTaken += defender.IsPlayer() ? 1 : 0;
    });
    Host::ScriptedPlayer player({{Zone::Head, Zone::Chest}});
    ASSERT_TRUE(RunUntil([&] { return Showing<FightResultWindow>() != nullptr; }, &player));
    ASSERT_GT(hitsTaken, 1) << "a lost fight takes punches";

    std::string buzzes;
    for (int hit = 0; GetParam().vibrationOn && hit < hitsTaken; ++hit) {
        buzzes += (hit == 0 ? "" : "\n") + std::string("vibrate(int 80)");
    }
    EXPECT_EQ(Received(), buzzes);
}

INSTANTIATE_TEST_SUITE_P(Settings, HitTakenVibrationTest,
                         ::testing::Values(VibrationCase{"VibrationOn", true},
                                           VibrationCase{"VibrationOff", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
