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
    LogCapture log;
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
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(nested));

    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(disabled));
}

TEST_F(CameraTest, CameraKeptAcrossLoadsIsFoundAfterTheLoad) {
    world.RegisterScene(0, [](World&) {});
    Camera& kept = AddCamera("kept");
    world.DontDestroyOnLoad(kept.Owner());
    world.LoadScene(0);
    EXPECT_EQ(Camera::Main(world), Handle<Camera>(kept));
}

}  // namespace
}  // namespace Engine
