#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorTransition.h"

namespace Engine {

// One state machine of a controller. Layers run in order over the same parameters; where two of
// them animate the same property the later one wins.
struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Indices of the transitions from any state, in file order; tried after the current state's.
    std::vector<int> anyStateTransitions;
};

}  // namespace Engine
