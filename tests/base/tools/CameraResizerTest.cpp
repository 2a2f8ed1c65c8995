#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/tools/camera/CameraResizer.h"
#include "base/tools/ui/GeneralNumberText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace BaseModule::Tools::Camera {
namespace {

constexpr float Frame = 1.0f / 60.0f;
// Neither 0 nor 1, so that a resize that leaves the scaler alone shows.
constexpr float UntouchedMatch = 0.5f;

struct ResizeCase {
    int width;
    int height;
    bool orthographic;
    float defaultSize;
    // The orthographic size or the field of view the camera ends with.
    float expected;
    // The match a perspective resize gives the scene's canvas scaler.
    float expectedMatch;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.orthographic ? " orthographic" : " perspective");
}

class CameraResizerTest : public ::testing::TestWithParam<ResizeCase> {
protected:
    // A scene as the game lays it out: a canvas with a scaler, and a camera with a resizer for
    // the default design resolution of 720 x 1280.
    void Build(const ResizeCase& c, bool withScaler = true) {
        world.Service<Engine::UI::Screen>().SetSize(c.width, c.height);
        if (withScaler) {
            scaler = &world.CreateObject("Canvas").AddComponent<Engine::UI::CanvasScaler>();
            scaler->SetMatchWidthOrHeight(UntouchedMatch);
        }
        Engine::SceneObject& object = world.CreateObject("Main Camera");
        camera = &object.AddComponent<Engine::Camera>();
        camera->SetOrthographic(c.orthographic);
        object.AddComponent<CameraResizer>().SetDefaultSize(c.defaultSize);
    }

    Engine::World world;
    Engine::UI::CanvasScaler* scaler = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_P(CameraResizerTest, KeepsTheDesignWidthInView) {
    const ResizeCase& c = GetParam();
    Engine::LogCapture log;
    Build(c);
    EXPECT_EQ(camera->OrthographicSize(), 5.0f) << "nothing is resized before the first frame";
    EXPECT_EQ(camera->FieldOfView(), 60.0f);

    world.Step(Frame);

    if (c.orthographic) {
        EXPECT_NEAR(camera->OrthographicSize(), c.expected, 1e-5f);
        EXPECT_EQ(camera->FieldOfView(), 60.0f);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), UntouchedMatch);
        EXPECT_TRUE(log.Lines().empty());
        return;
    }
    EXPECT_NEAR(camera->FieldOfView(), c.expected, 1e-3f);
    EXPECT_GE(camera->FieldOfView(), c.defaultSize - 1e-4f) << "never below the design's angle";
    EXPECT_EQ(camera->OrthographicSize(), 5.0f);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.expectedMatch);
    const float screenAspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_EQ(log.Lines(),
              (std::vector<Engine::LogLine>{
                  {Engine::LogLevel::Info,
                   "resize camera Main Camera : " + UI::GeneralNumberText(camera->FieldOfView())},
                  {Engine::LogLevel::Info, "def 0.5625 cam " + UI::GeneralNumberText(screenAspect)},
              }));
}

// Reference values worked out in double precision from the design aspect 720 / 1280.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraResizerTest,
    ::testing::Values(ResizeCase{1080, 2340, true, 3.8f, 4.63125f, 0.0f},
                      ResizeCase{1080, 1920, true, 3.8f, 3.8f, 0.0f},
                      ResizeCase{1536, 2048, true, 3.8f, 2.85f, 0.0f},
                      // A taller phone opens the angle to keep the design's 35.98 degrees across.
                      ResizeCase{1080, 2340, false, 60.0f, 70.263936f, 0.0f},
                      ResizeCase{1080, 1920, false, 60.0f, 60.0f, 1.0f},
                      // Wider than the design: the design's own angle, and the height fitted.
                      ResizeCase{1536, 2048, false, 60.0f, 60.0f, 1.0f}),
    [](const auto& testCase) {
        const ResizeCase& c = testCase.param;
        return std::string(c.orthographic ? "Orthographic" : "Perspective") +
               std::to_string(c.width) + "x" + std::to_string(c.height);
    });

TEST(CameraResizerLogTest, LinesCarryTheEnginesNumberFormat) {
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(1080, 2340);
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    object.AddComponent<Engine::Camera>();
    object.AddComponent<CameraResizer>().SetDefaultSize(60.0f);
    Engine::LogCapture log;
    world.Step(Frame);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("resize camera Main Camera : 70.26"))
        << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[1].text, "def 0.5625 cam 0.4615385");
}

TEST(CameraResizerLogTest, ASceneWithoutCanvasScalerStillGetsItsCamera) {
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(1080, 2340);
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<CameraResizer>().SetDefaultSize(60.0f);
    Engine::LogCapture log;
    world.Step(Frame);
    EXPECT_NEAR(camera.FieldOfView(), 70.263936f, 1e-3f);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(CameraResizerLogTest, ACameraSetToItsOwnAspectIsFittedToThatAspect) {
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(1080, 1920);
    Engine::SceneObject& object = world.CreateObject("Split Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetAspect(1080.0f / 2340.0f);
    object.AddComponent<CameraResizer>();
    world.Step(Frame);
    EXPECT_NEAR(camera.OrthographicSize(), 4.63125f, 1e-5f);
}

// A window dragged to another shape or a phone turned while the game runs: the camera is fitted to
// each new shape as it would have been had the game started on it, and a screen that keeps its
// shape leaves the camera and the log alone.
TEST(CameraResizerFollowTest, EachNewShapeIsFittedAsAtTheStart) {
    struct Step {
        int width;
        int height;
        // The field of view a start on that screen gives; the number of log lines the resize adds.
        float fieldOfView;
        std::size_t newLines;
    };
    const Step steps[] = {
        {1080, 2340, 70.263936f, 2}, {1560, 720, 60.0f, 2},      {3120, 1440, 60.0f, 0},
        {1080, 2340, 70.263936f, 2}, {540, 1170, 70.263936f, 0},
    };
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    Engine::UI::CanvasScaler& scaler =
        world.CreateObject("Canvas").AddComponent<Engine::UI::CanvasScaler>();
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    object.AddComponent<CameraResizer>().SetDefaultSize(60.0f);
    world.Step(Frame);
    Engine::LogCapture log;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        const std::size_t before = log.Lines().size();
        world.Service<Engine::UI::Screen>().SetSize(step.width, step.height);
        EXPECT_NEAR(camera.FieldOfView(), step.fieldOfView, 1e-3f);
        EXPECT_EQ(scaler.MatchWidthOrHeight(), step.width * 1280 < 720 * step.height ? 0.0f : 1.0f);
        ASSERT_EQ(log.Lines().size(), before + step.newLines);
        if (step.newLines > 0) {
            EXPECT_EQ(log.Lines()[before].text,
                      "resize camera Main Camera : " + UI::GeneralNumberText(camera.FieldOfView()));
        }
    }
}

TEST(CameraResizerFollowTest, AResizerSwitchedOffMeanwhileCatchesUpWhenBackOn) {
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    CameraResizer& resizer = object.AddComponent<CameraResizer>();
    resizer.SetDefaultSize(60.0f);
    world.Step(Frame);
    resizer.SetEnabled(false);
    world.Service<Engine::UI::Screen>().SetSize(1080, 2340);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f) << "off, it leaves the camera alone";
    resizer.SetEnabled(true);
    EXPECT_NEAR(camera.FieldOfView(), 70.263936f, 1e-3f);
}

TEST(CameraResizerLogTest, WithoutACameraItSaysSoAndDoesNothing) {
    Engine::World world;
    world.CreateObject("Empty").AddComponent<CameraResizer>();
    Engine::LogCapture log;
    world.Step(Frame);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "CameraResizer \"Empty\": no camera on its object"));
}

}  // namespace
}  // namespace BaseModule::Tools::Camera
