#include <gtest/gtest.h>

#include "base/tools/ui/UIClickHandler.h"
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

}  // namespace
}  // namespace BaseModule::Tools::UI
