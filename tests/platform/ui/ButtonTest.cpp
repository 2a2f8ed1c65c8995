/*
 * Counts onClick calls to check that Press raises the event only while the button is interactable
 * and its object active.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace Engine::UI {
namespace {

TEST(ButtonTest, PressRaisesOnlyWhenInteractableAndActive) {
    World world;
    SceneObject& object = world.CreateObject("Button");
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    button.Press();
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    button.Press();
    EXPECT_EQ(clicks, 1);

    // Made interactable again first, so that the inactive object alone holds the press back.
    button.SetInteractable(true);
    object.SetActive(false);
    button.Press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UI
