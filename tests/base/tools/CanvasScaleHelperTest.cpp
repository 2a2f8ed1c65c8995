/*
 * Checks how a canvas scaler's width-or-height match is chosen from the screen's aspect ratio at
 * the first world step. Each case builds its own world, sets screen and scaler, adds the helper
 * and steps: adding the helper alone leaves the match as it was, and the step writes the match and
 * one log line. A canvas without a scaler gets an error in the log instead.
 */
#include <gtest/gtest.h>

#include "base/tools/CanvasScaleHelper.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace BaseModule::Tools {
namespace {

constexpr float Frame = 1.0f / 60.0f;

TEST(CanvasScaleHelperTest, NarrowerScreensFitTheWidthOthersTheHeight) {
    struct Case {
        int width;
        int height;
        float match;
        const char* line;
    };
    // Reference 720 x 1280, aspect 0.5625.
    for (const Case& c : {Case{1080, 2340, 0.0f, "def 0.5625 cam 0.4615385"},
                          Case{1080, 1920, 1.0f, "def 0.5625 cam 0.5625"},
                          Case{1536, 2048, 1.0f, "def 0.5625 cam 0.75"}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Engine::World world;
        world.Service<Engine::UI::Screen>().SetSize(c.width, c.height);
        Engine::SceneObject& canvas = world.CreateObject("Canvas");
        Engine::UI::CanvasScaler& scaler = canvas.AddComponent<Engine::UI::CanvasScaler>();
        scaler.SetReferenceResolution({720, 1280});
        // Neither 0 nor 1, so both outcomes show that the helper wrote the match.
        scaler.SetMatchWidthOrHeight(0.5f);
        canvas.AddComponent<CanvasScaleHelper>();
        EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.5f) << "set before the first frame, not earlier";

        Engine::LogCapture log;
        world.Step(Frame);
        EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
        EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{Engine::LogLevel::Info, c.line}}));

        // Once only: a later change of screen leaves the match as the scene start made it.
        world.Service<Engine::UI::Screen>().SetSize(c.height, c.width);
        // Only the 1080 x 2340 case can tell here: turned, its aspect is about 2.17, which would
        // give 1 instead of 0, while the other two stay above 0.5625 and would keep 1 anyway.
        world.Step(Frame);
        EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
    }
}

TEST(CanvasScaleHelperTest, WithoutAScalerItSaysSo) {
    Engine::World world;
    world.CreateObject("Canvas").AddComponent<CanvasScaleHelper>();
    Engine::LogCapture log;
    world.Step(Frame);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "CanvasScaleHelper \"Canvas\": no canvas scaler on its object"));
}

}  // namespace
}  // namespace BaseModule::Tools
