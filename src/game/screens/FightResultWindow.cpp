/*
 * Shows one of two result containers according to the boxed outcome, fires the matching animator
 * trigger, and reloads the main scene when a button is pressed.
 */
#include "game/screens/FightResultWindow.h"
#include "game/scenes/MainScene.h"

#include "platform/animation/AnimatorBinder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void FightResultWindow::OnWindowAwake() {
    for (const auto& button : {winContinueButton, looseContinueButton, replayButton}) {
        button->onClick.Subscribe<&FightResultWindow::NextRound>(this);
    }
    Engine::LogBindingErrors(BindAnimator());
}

std::vector<std::string> FightResultWindow::BindAnimator() {
    _animator = GetComponent<Engine::Animator>();
    Engine::AnimatorBinder bind(*this, _animator);
    _winTrigger = bind.Trigger("Win");
    _looseTrigger = bind.Trigger("Loose");
    return bind.Errors();
}

void FightResultWindow::Show(const std::any& parameters) {
    // The pointer form of any_cast yields null instead of throwing when the box is empty or holds
    // another type; the containers then keep their state.
    const auto* result = std::any_cast<Parameters>(&parameters);
    if (result == nullptr) {
        return;
    }
    winContainer->SetActive(result->isWin);
    looseContainer->SetActive(!result->isWin);
    // The containers are already switched by now, so the result reads correctly without an
    // animator.
    if (_animator) {
        _animator->SetTrigger(result->isWin ? _winTrigger : _looseTrigger);
    }
}

void FightResultWindow::NextRound() {
    GetWorld().LoadScene(MainScene::BuildIndex);
}
