#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorIds.h"
#include "platform/core/Handle.h"

namespace Engine {

class Animator;
class AnimatorController;
class Component;

// Binds the names one component passes to one animator against the animator's controller, once,
// so that a misspelt name, a name of the wrong kind or an operation no event calls is found when
// the component is set up rather than ignored in the middle of a fight. A component that drives
// an animator declares a public `std::vector<std::string> BindAnimator()` that binds every name
// it uses, sets its ids and registers its operations and does nothing else:
//
//     std::vector<std::string> Fighter::BindAnimator() {
//         Engine::AnimatorBinder bind(*this, animator);
//         _attack = bind.Trigger("Attack");
//         bind.Operation("Punch", [this](int zone) { Punch(zone); });
//         return bind.Errors();
//     }
//
// Its creation step calls `Engine::LogBindingErrors(BindAnimator())`; registered for scene files,
// the same BindAnimator is what the start-up check runs on every such component of a scene read
// but never run (CheckAnimatorBindings), so that a name the file lacks stops the start of a run.
//
// Each error names the controller's file, the component's type and object, and the name:
// "animators/fighter.json: Fighter on 'Pers1_ragdoll': no parameter 'Atack'".
//
// An empty animator, or one without a controller (an optional machine that failed to load and
// stands still), binds nothing: every id stays unbound, no operation is registered and there is
// no error. The ids are valid for the controller played at binding; after SetController, bind
// again (see AnimatorIds.h).
class AnimatorBinder {
public:
    AnimatorBinder(const Component& user, Handle<Animator> animator);

    TriggerId Trigger(std::string_view name);
    IntParameterId Int(std::string_view name);
    FloatParameterId Float(std::string_view name);
    BoolParameterId Bool(std::string_view name);
    // A channel that a track writes.
    ChannelId Channel(std::string_view name);
    // Registers `operation` for the events that call `name`, owned by the component: skipped
    // once the component is gone, and replaced, not doubled, when the component binds again.
    void Operation(std::string_view name, std::function<void(int)> operation);

    const std::vector<std::string>& Errors() const { return _errors; }

private:
    template <AnimatorParameterType Type>
    AnimatorId<AnimatorParameterKind<Type>> Parameter(std::string_view name);
    // The controller the names are bound against; null binds nothing.
    const AnimatorController* Playing() const;
    void Fail(std::string_view problem);

    const Component& _user;
    Handle<Animator> _animator;
    std::vector<std::string> _errors;
};

// The creation step's report: logs what the start-up check stops a run for.
void LogBindingErrors(const std::vector<std::string>& errors);

}  // namespace Engine
