/*
 * Checks which presses onControlActivated reports: pointer clicks on usable controls, but not
 * calls made from code, clicks on controls that are not interactable, or a press that destroys its
 * own button. The fixture's listener writes each report into heard, which the tests then compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlActivations.h"
#include "platform/ui/Toggle.h"

namespace Engine::UI {
namespace {

// A button and a toggle side by side; every press the world hears of is taken down with the
// toggle's value as the listener sees it.
class ControlActivationsTest : public Testing::UiScene {
protected:
    ControlActivationsTest() {
        // The members below are initialised before this body runs, so the listener can compare
        // against toggle.
        world.Service<ControlActivations>().onControlActivated.Subscribe(
            [this](Selectable& control) {
                heard.push_back(control.Owner().Name() +
                                (&control == &toggle ? (toggle.IsOn() ? " on" : " off") : ""));
            });
    }

    Button& button = AddImage("button", {0, 0}, {100, 100}).AddComponent<Button>();
    Toggle& toggle = AddImage("toggle", {200, 0}, {100, 100}).AddComponent<Toggle>();
    std::vector<std::string> heard;
};

TEST_F(ControlActivationsTest, APersonsPressesAreReportedAfterTheirWork) {
    Click(CenterOf(button.Owner()));
    Click(CenterOf(toggle.Owner()));
    Click(CenterOf(toggle.Owner()));
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "toggle on", "toggle off"}));
}

TEST_F(ControlActivationsTest, CodeAndControlsOutOfReachReportNothing) {
    button.Press();
    toggle.SetIsOn(true);
    button.SetInteractable(false);
    toggle.SetInteractable(false);
    Click(CenterOf(button.Owner()));
    Click(CenterOf(toggle.Owner()));
    // The message is evaluated only when the check fails, and then heard has a front to show.
    EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(ControlActivationsTest, AButtonWhosePressRemovesItIsNotReported) {
    // This runs inside the press, so the button is gone before a report could name it.
    button.onClick.Subscribe([this] { world.DestroyImmediate(button.Owner()); });
    Click(CenterOf(button.Owner()));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace Engine::UI
