/*
 * Checks what a call to VibroController::Vibrate makes arrive on the Java side, and when nothing
 * may arrive. The suite starts the virtual machine once; each test then points the preferences at
 * a folder of its own, vibrates, and reads back the plugin's text of received calls, one line a
 * call. Reading also empties that text, so a second read shows just the calls made since the
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tools/Storage.h"
#include "base/tools/VibroController.h"
#include "platform/core/Log.h"
#include "platform/native/JavaClass.h"
#include "platform/native/JavaVirtualMachine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TemporaryFolder.h"

// Vibration against a real Java virtual machine and the build's recording plugin, whose one method
// takes a primitive int: a bridge that boxed the milliseconds would not find it.
namespace BaseModule::Tools {
namespace {

using Engine::Native::JavaClass;

class VibroControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Native::JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR);
    }
    void SetUp() override {
        Engine::PlayerPrefs::SetDataDirectory(folder.Path());
        // The plugin's record outlives a test because the virtual machine is shared, so whatever
        // an earlier test left is read and dropped here.
        Received();
    }
    // Runs before the folder member is destroyed, so the preferences let go of the folder first.
    void TearDown() override { Engine::PlayerPrefs::SetDataDirectory({}); }

    static std::string Received() {
        return JavaClass::Open(BOXING_RECORDING_VIBRATION_PLUGIN)
            .CallStaticText("takeReceived", {});
    }

    Engine::Testing::TemporaryFolder folder;
};

TEST_F(VibroControllerTest, ThePluginIsToldTheMillisecondsAsAnInt) {
    Engine::LogCapture log;
    VibroController::Vibrate(40, BOXING_RECORDING_VIBRATION_PLUGIN);
    VibroController::Vibrate(0, BOXING_RECORDING_VIBRATION_PLUGIN);
    EXPECT_EQ(Received(), "vibrate(int 40)\nvibrate(int 0)");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibroControllerTest, SwitchedOffItDoesNotReachThePlugin) {
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(40, BOXING_RECORDING_VIBRATION_PLUGIN);
    EXPECT_EQ(Received(), "");
    // The second call uses 25 instead of 40, so the suppressed call arriving late could not pass
    // for it.
    Storage::SetVibroEnabled(true);
    VibroController::Vibrate(25, BOXING_RECORDING_VIBRATION_PLUGIN);
    EXPECT_EQ(Received(), "vibrate(int 25)");
}

TEST_F(VibroControllerTest, ABuildWithoutAPluginClassDoesNothing) {
    Engine::LogCapture log;
    VibroController::Vibrate(40);
    VibroController::Vibrate(40, "");
    EXPECT_EQ(Received(), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VibroControllerTest, AFailedCallIsLoggedWithoutTheClassName) {
    Engine::LogCapture log;
    VibroController::Vibrate(40, "boxing.vibration.Missing");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("the vibration plugin"), std::string::npos);
    EXPECT_EQ(log.Lines()[0].text.find("boxing.vibration.Missing"), std::string::npos);
}

}  // namespace
}  // namespace BaseModule::Tools
