/*
 * Checks how a camera chooses its aspect, refuses bad settings, is picked as the main one and maps
 * points between world and screen. Each test gets a fresh World from the fixture, so cameras from
 * one test cannot become the main camera of another. The screen size is a service of that same
 * world, and the projection and automatic aspect tests set it before they read anything that
 * depends on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace Engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& AddCamera(const char* name) { return world.CreateObject(name).AddComponent<Camera>(); }
    World world;
};

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera& camera = AddCamera("camera");
    world.Service<UI::Screen>().SetSize(1080, 2340);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 2340.0f);

    // A set aspect wins over the screen: 720 x 1280 would give 0.5625, yet 2 stays until the
    // reset.
    camera.SetAspect(2.0f);
    world.Service<UI::Screen>().SetSize(720, 1280);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);

    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 720.0f / 1280.0f);
}

TEST_F(CameraTest, ImpossibleViewsAreRefusedWithAnError) {
    Camera& camera = AddCamera("main");
    camera.SetFieldOfView(35.5f);
    camera.SetAspect(0.5f);
    // The capture starts after the two valid settings, so its 7 lines are the 4 refused angles and
    // the 3 refused aspects, one line per call.
    LogCapture log;
    // Both ends of the range are excluded. NaN compares false with everything, so a test for "too
    // small or too large" alone would let it through.
    for (float degrees : {0.0f, -10.0f, 180.0f, std::nanf("")}) {
        camera.SetFieldOfView(degrees);
    }
    for (float aspect : {0.0f, -1.0f, std::numeric_limits<float>::infinity()}) {
        camera.SetAspect(aspect);
    }
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 35.5f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    EXPECT_EQ(log.Lines().size(), 7u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Camera \"main\": field of view 180.000000 is not between 0 and 180 "
                             "degrees"));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    EXPECT_FALSE(Camera::Main(world));

    Camera& disabled = AddCamera("disabled");
    disabled.SetEnabled(false);
    AddCamera("inactive").Owner().SetActive(false);
    SceneObject& holder = world.CreateObject("holder");
    Camera& nested = world.CreateObject("nested", &holder).AddComponent<Camera>();
    // The two earlier cameras drop out for different reasons, one by its own switch and one
    // through its object. The one on a child object still counts.
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(nested));

    // Creation order decides, not the order of enabling: this camera was enabled last but created
    // first.
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(disabled));
}

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Quaternion rotation;
    Vector3 world;
    // Screen pixels from the bottom left, and the distance ahead.
    Vector3 screen;
};

// A 200 x 100 screen, the camera at (0, 0, -1): 90 degrees up and down in perspective, a half
// height of 2 when orthographic.
TEST_F(CameraTest, WorldPointsLandWhereTheScreenShowsThem) {
    // In the first case the point is 2 ahead of the camera. At 90 degrees the half height there is
    // 2 and, with an aspect of 2, the half width is 4, so (4, 2) lands on the top right corner. In
    // the last case the point is 1 ahead along x and 0.5 up, half of the half height, so y is 50 +
    // 25 = 75.
    const ProjectionCase cases[] = {
        {"perspective top right",
         false,
         Quaternion::Identity(),
         {4.0f, 2.0f, 1.0f},
         {200.0f, 100.0f, 2.0f}},
        {"perspective left of centre",
         false,
         Quaternion::Identity(),
         {-1.0f, 0.0f, 0.0f},
         {50.0f, 50.0f, 1.0f}},
        {"orthographic bottom left",
         true,
         Quaternion::Identity(),
         {-4.0f, -2.0f, 5.0f},
         {0.0f, 0.0f, 6.0f}},
        {"turned to look along x",
         false,
         Quaternion::Euler(0.0f, 90.0f, 0.0f),
         {1.0f, 0.5f, -1.0f},
         {100.0f, 75.0f, 1.0f}},
    };
    world.Service<UI::Screen>().SetSize(200, 100);
    Camera& camera = AddCamera("camera");
    camera.SetFieldOfView(90.0f);
    camera.SetOrthographicSize(2.0f);
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all the cases, so the mode, position and rotation are set again on
        // each pass.
        camera.SetOrthographic(c.orthographic);
        camera.GetTransform().SetPosition({0.0f, 0.0f, -1.0f});
        camera.GetTransform().SetRotation(c.rotation);
        const Vector3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(screen.z, c.screen.z, 1e-4f);
        // The distance in z is what lets a screen point go back to a single world point.
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR((back - c.world).Magnitude(), 0.0f, 1e-4f) << "and back to where it was";
    }
}

TEST_F(CameraTest, CameraKeptAcrossLoadsIsFoundAfterTheLoad) {
    // The scene builds nothing, so a camera found after the load can only be the kept one.
    world.RegisterScene(0, [](World&) {});
    Camera& kept = AddCamera("kept");
    world.DontDestroyOnLoad(kept.Owner());
    world.LoadScene(0);
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(kept));
}

}  // namespace
}  // namespace Engine
