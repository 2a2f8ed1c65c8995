#pragma once

#include "platform/animation/AnimatorStateInfo.h"

namespace Engine {

class Animator;

// Code that runs when a layer enters a state naming it under "enter". Each animator has its own
// instance per state that names the hook, so a hook may keep what it looks up (the component it
// serves, say) between calls.
class StateMachineHook {
public:
    virtual ~StateMachineHook() = default;
    // May do anything an event callback may: set parameters, disable the animator, destroy its
    // object. When the object is destroyed the animator is gone on return; the hook itself stays
    // alive until the call is over.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state,
                              int layerIndex) = 0;
};

}  // namespace Engine
