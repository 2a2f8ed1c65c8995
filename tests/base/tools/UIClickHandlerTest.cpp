/*
 * Simulates clicks in a UI scene and checks that a handler's onClick fires once for a click on its
 * element and not for one beside it. Listeners are attached in two ways: a lambda subscribed at
 * run time, and a member function bound on a template, which each copy has to call on its own
 * component.
 */
#include <gtest/gtest.h>

#include "base/tools/ui/UIClickHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScene.h"

namespace BaseModule::Tools::UI {
namespace {

class UIClickHandlerTest : public Engine::UI::Testing::UiScene {};

TEST_F(UIClickHandlerTest, ClickOnItsElementRaisesOnClickOnce) {
    Engine::SceneObject& link = AddImage("AgreementLink", {100, 100}, {300, 80});
    UIClickHandler& handler = link.AddComponent<UIClickHandler>();
    int clicks = 0;
    handler.onClick.Subscribe([&] { ++clicks; });

    Click(CenterOf(link));
    EXPECT_EQ(clicks, 1);

    Click({900, 1500});  // beside the element
    EXPECT_EQ(clicks, 1);
}

// Stands for whatever a scene binds to a link: an operation of another component.
class LinkOpener : public Engine::ComponentOf<LinkOpener> {
public:
    void Open() { ++opened; }
    int opened = 0;
};

TEST_F(UIClickHandlerTest, AListenerBoundOnATemplateCallsTheCopysOwnReceiver) {
    Engine::SceneObject& original = world.Template("link", [&](Engine::SceneObject& root) {
        Engine::UI::RectTransform::Of(root).SetSizeDelta({300, 80});
        root.AddComponent<Engine::UI::Image>();
        LinkOpener& opener = root.AddComponent<LinkOpener>();
        // The binding names the template's own LinkOpener, so instantiating has to redirect it.
        // Otherwise clicking the copy would leave its count at 0 and raise the original's to 1.
        root.AddComponent<UIClickHandler>().onClick.Bind<&LinkOpener::Open>(opener);
    });
    Engine::SceneObject& copy = world.Instantiate(original, canvasObject);

    Click(CenterOf(copy));
    EXPECT_EQ(copy.GetComponent<LinkOpener>()->opened, 1);
    EXPECT_EQ(original.GetComponent<LinkOpener>()->opened, 0);
}

}  // namespace
}  // namespace BaseModule::Tools::UI
