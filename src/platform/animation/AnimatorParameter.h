#pragma once

#include <string>

namespace Engine {

enum class AnimatorParameterType { Trigger, Int, Float, Bool };

// One named input of a state machine, shared by all of its layers. Triggers are bools that a taken
// transition clears again.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultInt = 0;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

const char* ToString(AnimatorParameterType type);
// "a trigger", "an int": for messages.
const char* WithArticle(AnimatorParameterType type);

}  // namespace Engine
