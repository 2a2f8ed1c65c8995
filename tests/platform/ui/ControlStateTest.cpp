/*
 * Checks the tint a control's graphics carry while it is held, disabled or switched off. A
 * PointerScript plays the hand: its steps are queued first, then FeedFrame puts one frame of them
 * into the world's input and Step lets the controls react, in that order, before the tint is read.
 * TintOf reads the tint from the graphics themselves, so the tests see what would be drawn and not
 * just the control's own flag. The table-driven test compares whole press histories frame by
 * frame; the others look at single moments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace Engine::UI {
namespace {

// A button with a caption, and a toggle beside it, both at the canvas's bottom left.
class ControlStateTest : public Testing::UiScene {
protected:
    // The caption is a child of the button, which gives the button a second graphic that has to
    // change tint together with its image.
    ControlStateTest() {
        SceneObject& buttonObject = AddImage("Button", {100, 100}, {200, 100});
        button = &buttonObject.AddComponent<Button>();
        SceneObject& caption = world.CreateObject("Caption", &buttonObject);
        RectTransform::Of(caption);
        TextLabel& label = caption.AddComponent<TextLabel>();
        // Keeps the text from taking the pointer in place of the button under it.
        label.SetRaycastTarget(false);
        label.SetText("PRESS");
        SceneObject& toggleObject = AddImage("Toggle", {400, 100}, {100, 100});
        toggle = &toggleObject.AddComponent<Toggle>();
        // One frame passes before a test begins, so the hand meets controls that have already been
        // through a step.
        world.Step(Testing::FrameTime);
    }

    // The tint each graphic of the control is drawn with; all of them must agree.
    static Color TintOf(const Selectable& control) {
        // The graphics must be found on an inactive object too, since the last test asks for the
        // tint after switching the button off.
        const auto graphics = control.Owner().GetComponentsInChildren<Graphic>(true);
        EXPECT_FALSE(graphics.empty());
        for (const auto& graphic : graphics) {
            EXPECT_EQ(graphic->StateTint(), graphics.front()->StateTint()) << graphic->Name();
        }
        return graphics.front()->StateTint();
    }

    Button* button = nullptr;
    Toggle* toggle = nullptr;
};

// One row of the press test. The length of pressed is checked as well as its values: a press, a
// move and a release take one frame each and Wait(n) takes n, so Press, Wait(2), Release needs
// four entries.
struct PressCase {
    const char* name;
    PointerDevice device;
    // What the hand does on the button; the tint is looked at after each frame.
    std::function<void(PointerScript&, Vector2 on, Vector2 off)> hand;
    // One per frame: whether the button shows pressed after it.
    std::vector<bool> pressed;
};

// Takes the scene from ControlStateTest and only the parameter from WithParamInterface, because
// TestWithParam would bring in a second testing::Test base.
class ButtonPressTest : public ControlStateTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTest, AButtonShowsPressedExactlyWhileAPointerHoldsIt) {
    const Vector2 on = CenterOf(button->Owner());
    // Well clear of both controls, so a pointer here touches neither.
    const Vector2 off{700, 700};
    PointerScript hand(GetParam().device, 3);
    GetParam().hand(hand, on, off);
    std::vector<bool> shown;
    while (!hand.IsDone()) {
        hand.FeedFrame(world.GetInput());
        world.Step(Testing::FrameTime);
        const Color tint = TintOf(*button);
        // Only the two full tints are allowed, so a fade passing through colours in between would
        // fail here.
        EXPECT_TRUE(tint == Color::White() || tint == button->pressedColor);
        shown.push_back(tint == button->pressedColor);
        // The control's flag must agree with its tint after every frame, not only at the end.
        EXPECT_EQ(button->IsPressed(), shown.back());
    }
    EXPECT_EQ(shown, GetParam().pressed);
    EXPECT_EQ(TintOf(*toggle), Color::White()) << "the control beside it is left alone";
}

INSTANTIATE_TEST_SUITE_P(Hands, ButtonPressTest,
                         ::testing::Values(PressCase{"HeldThenReleased",
                                                     PointerDevice::Mouse,
                                                     [](PointerScript& hand, Vector2 on, Vector2) {
                                                         hand.Press(on);
                                                         hand.Wait(2);
                                                         hand.Release(on);
                                                     },
                                                     {true, true, true, false}},
                                           PressCase{"AFingerHeldThenLifted",
                                                     PointerDevice::Touch,
                                                     [](PointerScript& hand, Vector2 on, Vector2) {
                                                         hand.Press(on);
                                                         hand.Wait(1);
                                                         hand.Release(on);
                                                     },
                                                     {true, true, false}},
                                           PressCase{
                                               "DraggedOffAndBack",
                                               PointerDevice::Mouse,
                                               [](PointerScript& hand, Vector2 on, Vector2 off) {
                                                   // Holding is not enough, the pointer must also be
                                                   // over the button: pressed on it, plain once dragged
                                                   // off, pressed again on coming back, plain after the
                                                   // release.
                                                   hand.Press(on);
                                                   hand.MoveTo(off);
                                                   hand.MoveTo(on);
                                                   hand.Release(off);
                                               },
                                               {true, false, true, false}},
                                           PressCase{"PressedBesideIt",
                                                     PointerDevice::Mouse,
                                                     [](PointerScript& hand, Vector2, Vector2 off) {
                                                         // The press starts off the button and stays there,
                                                         // so no frame may show it pressed.
                                                         hand.Press(off);
                                                         hand.Wait(1);
                                                         hand.Release(off);
                                                     },
                                                     {false, false, false}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(ControlStateTest, AControlThatCannotBeUsedShowsItsDisabledTintAndNoPress) {
    // A grey of its own, so the disabled tint cannot be mistaken for the plain white one.
    button->disabledColor = {0.4f, 0.4f, 0.4f, 1.0f};
    button->SetInteractable(false);
    PointerScript hand;
    hand.Press(CenterOf(button->Owner()));
    hand.FeedFrame(world.GetInput());
    world.Step(Testing::FrameTime);
    EXPECT_EQ(TintOf(*button), button->disabledColor);
    EXPECT_FALSE(button->IsPressed());

    // No release has been fed, so the pointer is still down. The next step must show the press
    // without a new one being made.
    button->SetInteractable(true);
    world.Step(Testing::FrameTime);
    EXPECT_EQ(TintOf(*button), button->pressedColor) << "still held, now it can be used";
}

TEST_F(ControlStateTest, ATogglePressedShowsItToo) {
    PointerScript hand(PointerDevice::Touch, 1);
    // Checks that the pressed tint is not special to Button, and that the button beside the toggle
    // stays plain.
    hand.Press(CenterOf(toggle->Owner()));
    hand.FeedFrame(world.GetInput());
    world.Step(Testing::FrameTime);
    EXPECT_EQ(TintOf(*toggle), toggle->pressedColor);
    EXPECT_EQ(TintOf(*button), Color::White());
}

TEST_F(ControlStateTest, AControlSwitchedOffWhilePressedIsDrawnPlainWhenItComesBack) {
    PointerScript hand;
    hand.Press(CenterOf(button->Owner()));
    hand.FeedFrame(world.GetInput());
    world.Step(Testing::FrameTime);
    // Without this the white expected below would also pass for a button that had never been
    // pressed.
    ASSERT_EQ(TintOf(*button), button->pressedColor);
    button->Owner().SetActive(false);
    // No step comes between, so switching the object off must itself clear the tint rather than
    // leave it to a later frame.
    EXPECT_EQ(TintOf(*button), Color::White());
}

}  // namespace
}  // namespace Engine::UI
