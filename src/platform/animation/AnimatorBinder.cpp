/*
 * Turns the names a component uses into ids that pair the serial of the controller being played
 * with an index into its tables. Parameter names go through one template that checks the name and
 * then the type, while channels and operations have lookups of their own. A failed lookup adds a
 * line to the binder's error list and hands back an unbound id, so one pass gathers several
 * mistakes. LogBindingErrors then writes such a list to the log, entry by entry.
 */
#include "platform/animation/AnimatorBinder.h"

#include <typeinfo>
#include <utility>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/core/TypeName.h"

namespace Engine {

AnimatorBinder::AnimatorBinder(const Component& user, Handle<Animator> animator)
    : _user(user), _animator(animator) {}

// The handle is resolved anew on each call, so the answer follows what the animator holds at that
// moment. The pointer returned owns nothing.
const AnimatorController* AnimatorBinder::Playing() const {
    const Animator* animator = _animator.Get();
    return animator != nullptr ? animator->Controller().get() : nullptr;
}

template <AnimatorParameterType Type>
AnimatorId<AnimatorParameterKind<Type>> AnimatorBinder::Parameter(std::string_view name) {
    const AnimatorController* controller = Playing();
    if (controller == nullptr) {
        return {};
    }
    const int index = controller->ParameterIndex(name);
    if (index < 0) {
        Fail("no parameter " + Quoted(name));
        return {};
    }
    const AnimatorParameterType actual =
        controller->Parameters()[static_cast<std::size_t>(index)].type;
    // An Int request for a float parameter Speed gives "parameter 'Speed' is a float, not an int".
    if (actual != Type) {
        Fail("parameter " + Quoted(name) + " is " + WithArticle(actual) + ", not " +
             WithArticle(Type));
        return {};
    }
    return {controller->Serial(), index};
}

TriggerId AnimatorBinder::Trigger(std::string_view name) {
    return Parameter<AnimatorParameterType::Trigger>(name);
}

IntParameterId AnimatorBinder::Int(std::string_view name) {
    return Parameter<AnimatorParameterType::Int>(name);
}

FloatParameterId AnimatorBinder::Float(std::string_view name) {
    return Parameter<AnimatorParameterType::Float>(name);
}

BoolParameterId AnimatorBinder::Bool(std::string_view name) {
    return Parameter<AnimatorParameterType::Bool>(name);
}

ChannelId AnimatorBinder::Channel(std::string_view name) {
    const AnimatorController* controller = Playing();
    if (controller == nullptr) {
        return {};
    }
    const int index = controller->ChannelIndex(name);
    if (index < 0) {
        Fail("no track writes the channel " + Quoted(name));
        return {};
    }
    return {controller->Serial(), index};
}

void AnimatorBinder::Operation(std::string_view name, std::function<void(int)> operation) {
    const AnimatorController* controller = Playing();
    if (controller == nullptr) {
        return;
    }
    // The index serves only as a test that some event calls the name; the binding itself is made
    // by name.
    if (controller->FunctionIndex(name) < 0) {
        Fail("no event calls the operation " + Quoted(name));
        return;
    }
    _animator->BindOperation(name, Handle<Component>::FromId(_user.Id()), std::move(operation));
}

// Needs a controller, since Playing() is dereferenced here untested; callers return before this
// point when it is null.
void AnimatorBinder::Fail(std::string_view problem) {
    _errors.push_back(Playing()->SourceName() + ": " + ReadableTypeName(typeid(_user)) + " on " +
                      Quoted(_user.Name()) + ": " + std::string(problem));
}

void LogBindingErrors(const std::vector<std::string>& errors) {
    for (const std::string& error : errors) {
        Log::Error(error);
    }
}

}  // namespace Engine
