#pragma once

#include <vector>

namespace Engine {

enum class AnimatorConditionMode { Trigger, Equals, NotEqual, Greater, Less, True, False };

// A test of one parameter. The threshold is kept in the parameter's own type so that an int
// comparison never goes through a float.
struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    int intThreshold = 0;
    float floatThreshold = 0.0f;
};

// An instant move between two states of a layer. `from` is a state index, or AnyState for a
// transition that may leave whichever state the layer is in.
struct AnimatorTransition {
    static constexpr int AnyState = -1;

    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time since the state was entered: in a looping state 1.5 is halfway through the
    // second loop.
    float exitTime = 0.0f;
    bool canTransitionToSelf = false;
};

}  // namespace Engine
