#pragma once

#include <string>
#include <vector>

#include "base/windows/Window.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneNeeds.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

// The win or loss screen after a fight; each of its buttons starts the next fight in a freshly
// loaded scene.
class FightResultWindow
    : public Engine::ComponentOf<FightResultWindow, BaseModule::Windows::Window> {
public:
    // What the fight screen hands over, boxed, when it opens this window.
    struct Parameters {
        bool isWin = false;
    };

    template <class V>
    void Fields(V& v) {
        v.Field("winContainer", winContainer);
        v.Field("looseContainer", looseContainer);
        v.Field("winContinueButton", winContinueButton);
        v.Field("looseContinueButton", looseContinueButton);
        v.Field("replayButton", replayButton);
    }

    // Its machine is optional: without one that loads, the result stands still.
    template <class V>
    void Needs(V& v) {
        v.InScene(Engine::Present<Engine::UI::EventSystem>{});
        v.Set("winContainer", winContainer);
        v.Set("looseContainer", looseContainer);
        v.Set("winContinueButton", winContinueButton);
        v.Set("looseContinueButton", looseContinueButton);
        v.Set("replayButton", replayButton);
    }

    Engine::Handle<Engine::SceneObject> winContainer;
    Engine::Handle<Engine::SceneObject> looseContainer;
    Engine::Handle<Engine::UI::Button> winContinueButton;
    Engine::Handle<Engine::UI::Button> looseContinueButton;
    Engine::Handle<Engine::UI::Button> replayButton;

    void Show(const std::any& parameters) override;
    void NextRound();
    // Closing the result would leave the finished fight behind with nothing to press: back is
    // "next fight" here, as the buttons are.
    void OnBackButtonPressed() override;
    // The result screen's machine is optional: without one that loads, it binds nothing.
    std::vector<std::string> BindAnimator();

protected:
    void OnWindowAwake() override;

private:
    Engine::Handle<Engine::Animator> _animator;
    Engine::TriggerId _winTrigger;
    Engine::TriggerId _looseTrigger;
};
