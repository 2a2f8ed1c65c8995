#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationTrack.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;             // a float parameter multiplying `speed`, or -1
    std::vector<AnimationEvent> events;  // sorted by time, file order among equal times
    std::vector<std::string> enterHooks;
    // Where this state's hooks start in the controller-wide list of hook slots; each animator
    // keeps one hook instance per slot.
    int firstHookSlot = 0;
    std::vector<AnimationTrack> tracks;
    // Indices into the layer's transitions that leave this state, in file order.
    std::vector<int> transitions;
};

}  // namespace Engine
