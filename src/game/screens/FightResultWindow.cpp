#include "game/screens/FightResultWindow.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void FightResultWindow::Awake() {
    Window::Awake();
    for (const auto& button : {winContinueButton, looseContinueButton, replayButton}) {
        button->onClick.Subscribe<&FightResultWindow::NextRound>(this);
    }
    _animator = GetComponent<Engine::Animator>();
}

void FightResultWindow::Show(const std::any& parameters) {
    const auto* result = std::any_cast<Parameters>(&parameters);
    if (result == nullptr) {
        return;
    }
    winContainer->SetActive(result->isWin);
    looseContainer->SetActive(!result->isWin);
    _animator->SetTrigger(result->isWin ? "Win" : "Loose");
}

void FightResultWindow::NextRound() {
    GetWorld().LoadScene(0);
}
