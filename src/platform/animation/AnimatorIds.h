#pragma once

#include <cstdint>

#include "platform/animation/AnimatorParameter.h"

namespace Engine {

// A name of a state machine bound once by AnimatorBinder, so that a frame's calls index the
// animator's values instead of comparing strings. Each kind is its own type: a trigger id does
// not compile where a float parameter is expected.
//
// An id carries the serial of the controller it was bound against (AnimatorController::Serial,
// never reused within a process). An animator given an id of another controller (one replaced
// by SetController since the binding) changes nothing and logs an error, rather than reading
// whatever parameter the other file has at that index. A default id is unbound: on an animator
// without a controller it is quietly nothing, on one with a controller an error.
template <class Kind>
class AnimatorId {
public:
    AnimatorId() = default;

    bool IsBound() const { return _controller != 0; }

private:
    friend class Animator;
    friend class AnimatorBinder;
    AnimatorId(std::uint32_t controller, std::int32_t index)
        : _controller(controller), _index(index) {}

    std::uint32_t Controller() const { return _controller; }
    std::int32_t Index() const { return _index; }

    std::uint32_t _controller = 0;
    std::int32_t _index = -1;
};

template <AnimatorParameterType Type>
struct AnimatorParameterKind {
    static constexpr AnimatorParameterType type = Type;
};
struct AnimatorChannelKind {};

using TriggerId = AnimatorId<AnimatorParameterKind<AnimatorParameterType::Trigger>>;
using IntParameterId = AnimatorId<AnimatorParameterKind<AnimatorParameterType::Int>>;
using FloatParameterId = AnimatorId<AnimatorParameterKind<AnimatorParameterType::Float>>;
using BoolParameterId = AnimatorId<AnimatorParameterKind<AnimatorParameterType::Bool>>;
// A channel that a track of the controller writes (Animator::Channel).
using ChannelId = AnimatorId<AnimatorChannelKind>;

}  // namespace Engine
