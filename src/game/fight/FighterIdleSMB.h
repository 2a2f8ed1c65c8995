#pragma once

#include "platform/animation/StateMachineHook.h"
#include "platform/core/Handle.h"

class Fighter;

// Placed on a fighter's idle state: entering it marks the fighter as ready again.
class FighterIdleSMB : public Engine::StateMachineHook {
public:
    static constexpr const char* HookName = "FighterIdleSMB";
    // Makes the hook known to state machines by its name; safe to call more than once.
    static void Register();

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state,
                      int layerIndex) override;

private:
    Engine::Handle<Fighter> _fighter;
};
