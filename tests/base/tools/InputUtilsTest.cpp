#include <gtest/gtest.h>

#include "base/tools/InputUtils.h"
#include "platform/ui/UiScene.h"

namespace BaseModule::Tools {
namespace {

using Engine::Vector2;

class InputUtilsTest : public Engine::UI::Testing::UiScene {
protected:
    InputUtilsTest() { AddImage("Panel", {100, 100}, {200, 200}); }

    // Whether the pointer counts as over the interface in a frame with this input.
    bool UnderUiInFrame(const std::function<void(Engine::Input&)>& feed) {
        feed(world.GetInput());
        const bool under = InputUtils::IsPointerUnderUI(world);
        world.Step(Engine::UI::Testing::FrameTime);
        return under;
    }
};

TEST_F(InputUtilsTest, TheMouseOrAnyFingerOverAnElementCounts) {
    EXPECT_TRUE(UnderUiInFrame([](Engine::Input& input) { input.SetMousePosition({150, 150}); }));
    EXPECT_FALSE(UnderUiInFrame([](Engine::Input& input) { input.SetMousePosition({500, 500}); }));
    // The mouse is off the panel; the second of two fingers is on it.
    EXPECT_TRUE(UnderUiInFrame([](Engine::Input& input) {
        input.AddTouch({3, {600, 600}, Engine::TouchPhase::Began});
        input.AddTouch({4, {250, 120}, Engine::TouchPhase::Began});
    }));
    EXPECT_FALSE(UnderUiInFrame([](Engine::Input& input) {
        input.AddTouch({3, {600, 600}, Engine::TouchPhase::Moved});
    }));
}

TEST(InputUtilsWithoutEventSystemTest, NothingIsUnderTheInterface) {
    Engine::World world;
    world.GetInput().SetMousePosition({150, 150});
    EXPECT_FALSE(InputUtils::IsPointerUnderUI(world));
}

}  // namespace
}  // namespace BaseModule::Tools
