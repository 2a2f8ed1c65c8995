#include "game/fight/Bear.h"

#include "game/fight/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void Bear::Awake() {
    _animator = GetComponent<Engine::Animator>();
    _gameController = GetWorld().FindAnyComponent<GameController>();
    if (!_gameController) {
        Engine::Log::Error("Bear \"" + Name() + "\": no GameController in the scene");
        return;
    }
    _gameController->onPhaseChanged.Subscribe<&Bear::OnGamePhaseChanged>(this);
}

void Bear::OnGamePhaseChanged(GamePhase phase) {
    if (!_animator) {
        return;
    }
    switch (phase) {
        case GamePhase::RoundStart:
            _animator->SetTrigger("Idle");
            break;
        case GamePhase::FightBlock:
            _animator->SetTrigger("Run");
            break;
        case GamePhase::FightResult:
            // The opponent still standing means the player has lost.
            if (!_gameController->IsPlayerWin()) {
                _animator->SetTrigger("Stun");
            }
            break;
        default:
            break;
    }
}
