/*
 * Registers a factory under the hook's name, so state machines can create instances, and reports
 * each entry to the idle state to the fighter.
 */
#include "game/fight/FighterIdleSMB.h"

#include <memory>

#include "game/fight/Fighter.h"
#include "platform/animation/StateMachineHooks.h"
#include "platform/core/SceneObject.h"

void FighterIdleSMB::Register() {
    Engine::StateMachineHooks::Register(HookName,
                                        [] { return std::make_unique<FighterIdleSMB>(); });
}

void FighterIdleSMB::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                  int) {
    // Looked up on first entry and kept; an empty handle is looked up again.
    if (!_fighter) {
        _fighter = animator.GetComponent<Fighter>();
    }
    if (_fighter) {
        _fighter->ReadyToAction();
    }
}
