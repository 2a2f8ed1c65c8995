/*
 * Drives toggles, alone and in a group, through setters and simulated clicks, and checks both
 * their on state and the log of change callbacks. AddToggle builds a toggle in the scene and
 * subscribes a listener that appends to a shared list, so the order of the entries is the order of
 * the notifications. The group makes its own first choice only when the world steps, so a test
 * that sets values without stepping sees just the changes it made itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine::UI {
namespace {

class ToggleTest : public Testing::UiScene {
protected:
    Toggle& AddToggle(const std::string& name, Vector2 min, ToggleGroup* toggleGroup) {
        SceneObject& object = AddImage(name, min, {100, 100});
        Toggle& toggle = object.AddComponent<Toggle>();
        SceneObject& check = AddImage(name + " check", object, min, {50, 50});
        toggle.graphic = check.GetComponent<Image>();
        // The name is captured by value because the callback outlives this call. Subscribing
        // before SetGroup means that a change raised while joining would be logged too.
        toggle.onValueChanged.Subscribe(
            [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        if (toggleGroup != nullptr) {
            toggle.SetGroup(toggleGroup);
        }
        return toggle;
    }

    ToggleGroup& group = world.CreateObject("group").AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, GroupKeepsOneOnAndReportsEachChange) {
    Toggle& a = AddToggle("a", {0, 0}, &group);
    Toggle& b = AddToggle("b", {200, 0}, &group);
    Toggle& c = AddToggle("c", {400, 0}, &group);
    world.Step(Testing::FrameTime);  // the group's start switches its first toggle on
    EXPECT_TRUE(a.IsOn());

    b.SetIsOn(true);
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(c.IsOn());
    // The toggle that goes off reports before the one that comes on. "a on" is from the step
    // above.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_FALSE(a.graphic->Enabled());
    EXPECT_TRUE(b.graphic->Enabled());

    changes.clear();
    b.SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b.IsOn());
    group.SetAllowSwitchOff(true);
    b.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    // The refused switch-off left no entry, so only the allowed one is logged.
    EXPECT_EQ(changes, (std::vector<std::string>{"b off"}));
}

TEST_F(ToggleTest, WithoutNotifyChangesValuesButRaisesNothing) {
    Toggle& a = AddToggle("a", {0, 0}, &group);
    Toggle& b = AddToggle("b", {200, 0}, &group);
    a.SetIsOnWithoutNotify(true);

    // The group's rule holds without notification too: b going on puts a off, and neither is
    // reported.
    b.SetIsOnWithoutNotify(true);

    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, ClickFlipsAnInteractableToggle) {
    Toggle& toggle = AddToggle("consent", {100, 100}, nullptr);
    const Vector2 center = CenterOf(toggle.Owner());

    Click(center);
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetInteractable(false);
    // This click changes nothing and logs nothing, which is why three clicks give two entries.
    Click(center);
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetInteractable(true);
    Click(center);
    EXPECT_FALSE(toggle.IsOn());

    EXPECT_EQ(changes, (std::vector<std::string>{"consent on", "consent off"}));
}

TEST_F(ToggleTest, CopiesOfATemplateJoinTheGroupTheyAreGiven) {
    SceneObject& prefab = world.Template("dot", [](SceneObject& root) {
        RectTransform::Of(root);
        root.AddComponent<Toggle>();
    });
    std::vector<Toggle*> dots;
    for (int i = 0; i < 3; ++i) {
        SceneObject& copy = world.Instantiate(prefab, &group.Owner());
        Toggle& dot = *copy.GetComponent<Toggle>();
        dot.SetGroup(&group);
        dots.push_back(&dot);
    }

    dots[2]->SetIsOn(true);
    dots[1]->SetIsOn(true);

    EXPECT_EQ(group.ToggleCount(), 3u);
    EXPECT_FALSE(dots[0]->IsOn());
    EXPECT_TRUE(dots[1]->IsOn());
    EXPECT_FALSE(dots[2]->IsOn());

    // Destroying the toggle that is on takes it out of the group at once, and no other is switched
    // on in its place.
    world.DestroyImmediate(dots[1]->Owner());
    EXPECT_EQ(group.ToggleCount(), 2u);
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace Engine::UI
