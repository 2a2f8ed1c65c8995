/*
 * Turns the fight's phase changes into animator triggers on the bear. The creation step binds the
 * triggers and finds the controller before it subscribes, so the phase handler runs only once both
 * have been looked up. Phases the handler does not list leave the animation as it is.
 */
#include "game/fight/Bear.h"

#include "game/fight/GameController.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNeeds.h"
#include "platform/core/SceneObject.h"

void Bear::Awake() {
    Engine::LogBindingErrors(BindAnimator());
    Engine::FindNeeds(*this);
    if (!_gameController) {
        Engine::Log::Error("Bear \"" + Name() + "\": no GameController in the scene");
        // Without a controller there is no event to subscribe to, so this bear gets no phase
        // changes at all.
        return;
    }
    _gameController->onPhaseChanged.Subscribe<&Bear::OnGamePhaseChanged>(this);
}

std::vector<std::string> Bear::BindAnimator() {
    _animator = GetComponent<Engine::Animator>();
    Engine::AnimatorBinder bind(*this, _animator);
    _idleTrigger = bind.Trigger("Idle");
    _runTrigger = bind.Trigger("Run");
    _stunTrigger = bind.Trigger("Stun");
    return bind.Errors();
}

void Bear::OnGamePhaseChanged(GamePhase phase) {
    if (!_animator) {
        return;
    }
    switch (phase) {
        case GamePhase::RoundStart:
            _animator->SetTrigger(_idleTrigger);
            break;
        case GamePhase::FightBlock:
            _animator->SetTrigger(_runTrigger);
            break;
        case GamePhase::FightResult:
            // The opponent still standing means the player has lost.
            if (!_gameController->IsPlayerWin()) {
                _animator->SetTrigger(_stunTrigger);
            }
            break;
        default:
            break;
    }
}
