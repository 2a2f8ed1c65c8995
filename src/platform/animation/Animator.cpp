/*
 * Plays a controller's layered state machines on a scene object. Awake joins the world's
 * AnimationSystem, which drives Advance; that steps the layers in order, each moving its time,
 * firing the events passed and taking at most one transition, and then writes the current states'
 * tracks to transforms and channels. Operations and enter hooks may destroy or disable the
 * animator or change its controller, so Proceed is asked after each of them, and a false result
 * unwinds the whole step. _generation counts controller installs for that check; _valuesVersion
 * counts parameter changes, so that layers at rest can skip their transition tests.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/StateMachineHooks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

namespace Engine {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

constexpr int MaxLoopsFiredPerStep = 64;
// 2^30 fits in an int, so the capped loop count can be cast back without overflow.
constexpr double MaxLoopCount = 1 << 30;

// Whole loops plus the fraction of the current one: 2 loops and 0.5 into a state of length 2 give
// 2.25. The division relies on a length above zero.
float NormalizedTimeOf(const AnimatorState& state, float time, int loops) {
    return static_cast<float>(loops) + time / state.length;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    InstallController(std::move(controller));
}

// Builds everything derived from the controller already held in _controller. The argument is a
// copy of the pointer, so it can be installed over itself.
void Animator::OnFieldsLoaded() {
    InstallController(_controller);
}

Animator::~Animator() = default;

void Animator::Awake() {
    GetWorld().Service<AnimationSystem>().Add(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Cleared here and not in InstallController, so that installing from OnFieldsLoaded leaves
    // _controllerProblem as it was.
    _controllerProblem.clear();
    InstallController(std::move(controller));
}

// Drops all that was built for the old controller and rebuilds it for the new one: parameters
// return to their defaults and each layer gets a fresh playback in its default state. Registered
// operations are kept. A null controller leaves no layers, values or channels.
void Animator::InstallController(std::shared_ptr<const AnimatorController> controller) {
    // Makes Proceed fail for a step in progress, so that a callback which installs a controller
    // ends the walk over the arrays cleared below.
    ++_generation;
    _controller = std::move(controller);
    _serial = _controller ? _controller->Serial() : 0;
    _values.clear();
    ++_valuesVersion;
    _layers.clear();
    _hooks.clear();
    _channels.clear();
    _targets.clear();
    _targetsResolved = false;
    _reportedMissing.clear();
    // Operations outlive a controller, but their function indices belong to its list of functions,
    // so each is looked up again by name.
    for (Operation& operation : _operations) {
        operation.function = _controller ? _controller->FunctionIndex(operation.name) : -1;
    }
    if (!_controller) {
        return;
    }

    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        _values.push_back({parameter.defaultInt, parameter.defaultFloat, parameter.defaultBool});
    }
    const auto& layers = _controller->Layers();
    // One flat array serves all layers: a state's hooks lie from its firstHookSlot on, in the
    // order of its enterHooks.
    _hooks.resize(static_cast<std::size_t>(_controller->HookSlotCount()));
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        LayerPlayback playback;
        playback.state = layers[layer].defaultState;
        _layers.push_back(playback);
        const auto& states = layers[layer].states;
        for (std::size_t state = 0; state < states.size(); ++state) {
            const auto& names = states[state].enterHooks;
            for (std::size_t hook = 0; hook < names.size(); ++hook) {
                std::shared_ptr<StateMachineHook> made = StateMachineHooks::Create(names[hook]);
                // An unknown name is only logged. Its slot stays null and EnterState passes over
                // it, so the remaining hooks keep their places.
                if (!made) {
                    Log::Error(_controller->SourceName() + ": layers[" + std::to_string(layer) +
                               "].states[" + std::to_string(state) + "].enter[" +
                               std::to_string(hook) + "]: unknown state-enter hook " +
                               Quoted(names[hook]));
                }
                _hooks[static_cast<std::size_t>(states[state].firstHookSlot) + hook] =
                    std::move(made);
            }
        }
    }
    // Channels read as 0 until a track writes them.
    _channels.assign(_controller->Channels().size(), 0.0f);
    _reportedMissing.assign(_controller->Functions().size(), false);
}

void Animator::RegisterOperation(std::string name, Handle<Component> owner,
                                 std::function<void(int)> operation) {
    Operation entry;
    // Looked up before the name is moved from below.
    entry.function = _controller ? _controller->FunctionIndex(name) : -1;
    entry.name = std::move(name);
    // Noted now because a handle alone cannot tell later whether its owner was destroyed or never
    // given. CallOperations skips the first kind and still calls the second.
    entry.hasOwner = !owner.Id().IsNull();
    entry.owner = owner;
    // Held by a shared pointer so that a running call can outlast its entry's replacement or a
    // move of the vector's storage.
    entry.call = std::make_shared<const std::function<void(int)>>(std::move(operation));
    _operations.push_back(std::move(entry));
}

// Binding again with the same name and owner replaces the function in place and keeps its turn in
// the calling order. RegisterOperation would add a second entry, and both would run.
void Animator::BindOperation(std::string_view name, Handle<Component> owner,
                             std::function<void(int)> operation) {
    const auto same = std::find_if(_operations.begin(), _operations.end(), [&](const Operation& o) {
        // An entry without an owner never matches, so binding without one adds a new entry each
        // time.
        return o.hasOwner && o.owner.Id() == owner.Id() && o.name == name;
    });
    if (same == _operations.end()) {
        RegisterOperation(std::string(name), owner, std::move(operation));
        return;
    }
    same->call = std::make_shared<const std::function<void(int)>>(std::move(operation));
}

// ---- parameters ----

template <class Kind>
bool Animator::Plays(AnimatorId<Kind> id) const {
    // An id carries the serial of the controller it was bound against, since its index means
    // nothing in another one. Serial 0 is refused even when both sides have it: it stands for no
    // controller, and then there are no values to index.
    if (id.Controller() == _serial && _serial != 0) {
        return true;
    }
    // Without a controller the refusal is silent here; the calls by name warn about it in
    // CheckedParameter.
    if (_controller) {
        std::string kind = "a channel";
        if constexpr (!std::is_same_v<Kind, AnimatorChannelKind>) {
            kind = WithArticle(Kind::type);
        }
        Log::Error(_controller->SourceName() + ": the animator of " + Quoted(Owner().Name()) +
                   " was given " + kind +
                   (id.IsBound() ? " bound against another controller: bind again after "
                                   "SetController"
                                 : " that was never bound"));
    }
    return false;
}

// Gives the value to write and counts a change, which makes layers at rest test their transitions
// again. Writing the same value counts too and costs only another test. The pointer is good until
// the next InstallController, which clears _values.
template <class Kind>
Animator::ParameterValue* Animator::Changing(AnimatorId<Kind> id) {
    if (!Plays(id)) {
        return nullptr;
    }
    ++_valuesVersion;
    return &_values[static_cast<std::size_t>(id.Index())];
}

template <class Kind>
Animator::ParameterValue Animator::ValueOf(AnimatorId<Kind> id) const {
    // A refused id reads as a default value, so the getters need no check of their own.
    return Plays(id) ? _values[static_cast<std::size_t>(id.Index())] : ParameterValue{};
}

// A trigger is a bool that stays set until a transition conditioned on it is taken or it is reset.
// Setting it twice before then counts once.
void Animator::SetTrigger(TriggerId trigger) {
    if (ParameterValue* value = Changing(trigger)) {
        value->boolValue = true;
    }
}

void Animator::ResetTrigger(TriggerId trigger) {
    if (ParameterValue* value = Changing(trigger)) {
        value->boolValue = false;
    }
}

void Animator::SetInteger(IntParameterId parameter, int value) {
    if (ParameterValue* changed = Changing(parameter)) {
        changed->intValue = value;
    }
}

int Animator::GetInteger(IntParameterId parameter) const {
    return ValueOf(parameter).intValue;
}

void Animator::SetFloat(FloatParameterId parameter, float value) {
    if (ParameterValue* changed = Changing(parameter)) {
        changed->floatValue = value;
    }
}

float Animator::GetFloat(FloatParameterId parameter) const {
    return ValueOf(parameter).floatValue;
}

void Animator::SetBool(BoolParameterId parameter, bool value) {
    if (ParameterValue* changed = Changing(parameter)) {
        changed->boolValue = value;
    }
}

bool Animator::GetBool(BoolParameterId parameter) const {
    return ValueOf(parameter).boolValue;
}

// Gives the parameter's index, or -1 after a warning when there is no controller, the name is
// unknown or the type differs. The type matters because a value has separate int, float and bool
// fields: a float written to an Int parameter would land where no condition on it looks.
int Animator::CheckedParameter(std::string_view name, AnimatorParameterType type) const {
    if (!_controller) {
        Log::Warning("An animator without a controller ignores the parameter " + Quoted(name));
        return -1;
    }
    const int index = _controller->ParameterIndex(name);
    if (index < 0) {
        Log::Warning(_controller->SourceName() + ": no parameter " + Quoted(name));
        return -1;
    }
    const AnimatorParameterType actual =
        _controller->Parameters()[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Log::Warning(_controller->SourceName() + ": parameter " + Quoted(name) + " is " +
                     WithArticle(actual) + ", not " + WithArticle(type));
        return -1;
    }
    return index;
}

// Turns a name into an id of the current controller, so that calls by name end in the same code as
// calls by id. The lookup is repeated on each call; keeping a bound id avoids it.
template <AnimatorParameterType Type>
std::optional<AnimatorId<AnimatorParameterKind<Type>>> Animator::Named(
    std::string_view name) const {
    const int index = CheckedParameter(name, Type);
    if (index < 0) {
        return std::nullopt;
    }
    return AnimatorId<AnimatorParameterKind<Type>>(_serial, index);
}

void Animator::SetTrigger(std::string_view name) {
    if (const auto trigger = Named<AnimatorParameterType::Trigger>(name)) {
        SetTrigger(*trigger);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (const auto trigger = Named<AnimatorParameterType::Trigger>(name)) {
        ResetTrigger(*trigger);
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const auto parameter = Named<AnimatorParameterType::Int>(name)) {
        SetInteger(*parameter, value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const auto parameter = Named<AnimatorParameterType::Int>(name);
    return parameter ? GetInteger(*parameter) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const auto parameter = Named<AnimatorParameterType::Float>(name)) {
        SetFloat(*parameter, value);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const auto parameter = Named<AnimatorParameterType::Float>(name);
    return parameter ? GetFloat(*parameter) : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const auto parameter = Named<AnimatorParameterType::Bool>(name)) {
        SetBool(*parameter, value);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto parameter = Named<AnimatorParameterType::Bool>(name);
    return parameter && GetBool(*parameter);
}

// ---- queries ----

std::string_view Animator::CurrentStateName(int layer) const {
    return CurrentStateInfo(layer).name;
}

float Animator::NormalizedTime(int layer) const {
    return CurrentStateInfo(layer).normalizedTime;
}

// A missing controller or a layer out of range gives an empty info without a log. Inside an enter
// hook the info already describes the state being entered, at time 0.
AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const LayerPlayback& playback = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = _controller->Layers()[static_cast<std::size_t>(layer)]
                                     .states[static_cast<std::size_t>(playback.state)];
    AnimatorStateInfo info;
    info.name = state.name;
    info.stateIndex = playback.state;
    info.length = state.length;
    info.normalizedTime = NormalizedTimeOf(state, playback.time, playback.loops);
    info.loop = state.loop;
    info.speed = state.speed;
    return info;
}

// An unknown name reads as 0 without a word, whereas a foreign id in the overload below is logged
// by Plays.
float Animator::Channel(std::string_view name) const {
    if (!_controller) {
        return 0.0f;
    }
    const int index = _controller->ChannelIndex(name);
    return index >= 0 ? _channels[static_cast<std::size_t>(index)] : 0.0f;
}

float Animator::Channel(ChannelId channel) const {
    return Plays(channel) ? _channels[static_cast<std::size_t>(channel.Index())] : 0.0f;
}

// ---- stepping ----

bool Animator::Proceed(const Handle<Animator>& self, std::uint32_t generation) {
    // Works from the handle alone, because after a callback the animator itself may be gone; the
    // handle then gives null and nothing further is read.
    const Animator* animator = self.Get();
    return animator != nullptr && animator->_generation == generation &&
           animator->IsActiveAndEnabled();
}

void Animator::Advance(float deltaTime) {
    // _advancing turns away a nested call, as from an operation that advances its own animator,
    // which would move the playback in the middle of a step.
    if (!_controller || _advancing || !IsActiveAndEnabled()) {
        return;
    }
    const Handle<Animator> self(this);
    // Holds the states, events and tracks being walked even if a callback lets go of them.
    const std::shared_ptr<const AnimatorController> controller = _controller;
    const std::uint32_t generation = _generation;
    _advancing = true;
    // Clears the flag on every way out, early returns included. It goes through the handle because
    // a callback may have destroyed the animator by then.
    struct EndAdvance {
        const Handle<Animator>& animator;
        ~EndAdvance() {
            if (Animator* alive = animator.Get()) {
                alive->_advancing = false;
            }
        }
    } endAdvance{self};

    // Must come before the first StepLayer: entering a state applies its tracks, and those index
    // _targets.
    if (!_targetsResolved) {
        ResolveTargets();
    }
    for (int layer = 0; layer < LayerCount(); ++layer) {
        if (!StepLayer(layer, deltaTime, self, generation)) {
            return;
        }
    }
    const auto& layers = controller->Layers();
    // Tracks are written after all layers have stepped and in layer order, so where two layers
    // drive the same property the later one's value stands. A step cut short by a callback does
    // not get here.
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        LayerPlayback& playback = _layers[layer];
        ApplyTracks(layers[layer].states[static_cast<std::size_t>(playback.state)], playback.time,
                    playback.trackHints);
    }
}

void Animator::ResolveTargets() {
    // Set before the search, so a missing child is logged once per controller install and not
    // looked for again on each step. Its target stays empty and ApplyTracks skips it.
    _targetsResolved = true;
    const auto& paths = _controller->TargetPaths();
    _targets.assign(paths.size(), {});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SceneObject* object = paths[i].empty() ? &Owner() : Owner().Find(paths[i]);
        if (object == nullptr) {
            Log::Error(_controller->SourceName() + ": track path " + Quoted(paths[i]) +
                       ": no such child under " + Quoted(Owner().Name()));
            continue;
        }
        _targets[i].object = object->Self();
        // The starting angles matter for axes without a track: ApplyTracks replaces only the
        // tracked ones, and the others keep what is read here.
        _targets[i].euler = object->GetTransform().LocalRotation().EulerAngles();
    }
}

// Moves one layer on: enters a pending state, advances the time, fires the events passed and looks
// for a transition. False means a callback ended the step, and the caller must not touch the
// animator again. A state reached by transition starts at time 0; what was left of deltaTime is
// not carried into it.
bool Animator::StepLayer(int layer, float deltaTime, const Handle<Animator>& self,
                         std::uint32_t generation) {
    const auto layerIndex = static_cast<std::size_t>(layer);
    if (_layers[layerIndex].entryPending) {
        // Cleared before the hooks run, so that a hook which disables the animator does not have
        // the state entered again later.
        _layers[layerIndex].entryPending = false;
        if (!EnterState(layer, _layers[layerIndex].state, self, generation)) {
            return false;
        }
    }
    // Every access to the playback below comes after a Proceed, which rules out a controller
    // change and so a rebuilt _layers.
    LayerPlayback& playback = _layers[layerIndex];
    const AnimatorState& state =
        _controller->Layers()[layerIndex].states[static_cast<std::size_t>(playback.state)];
    // The speed may be scaled by a float parameter. The advance is held at 0 or above, so a
    // negative speed stops the state instead of playing it backwards.
    float speed = state.speed;
    if (state.speedParameter >= 0) {
        speed *= _values[static_cast<std::size_t>(state.speedParameter)].floatValue;
    }
    // A speed set to infinity by code would have no sensible position; the state stands instead.
    float advance = std::max(0.0f, deltaTime * speed);
    if (!std::isfinite(advance)) {
        advance = 0.0f;
    }
    // True only on the first step after EnterState, when an event at time 0 has yet to fire. Later
    // steps begin where the last one ended, and the events of that moment are done.
    bool includeFrom = std::exchange(playback.firstStep, false);

    if (!state.loop) {
        const float from = playback.time;
        // The time stops at the state's length. From then on a step begins and ends at the same
        // moment, so its last events do not fire again.
        playback.time = std::min(state.length, from + advance);
        if (!FireEvents(state, from, playback.time, includeFrom, self, generation)) {
            return false;
        }
    } else {
        // With length 2, time 1.5 and an advance of 3, the first pass fires the events after 1.5
        // up to 2, the second those from 0 to 2, and the third those from 0 to 0.5. The layer ends
        // at time 0.5 with two more loops counted.
        float from = playback.time;
        float remaining = advance;
        int wraps = 0;
        for (;;) {
            const float end = from + remaining;
            if (end < state.length) {
                playback.time = end;
                if (!FireEvents(state, from, end, includeFrom, self, generation)) {
                    return false;
                }
                break;
            }
            // Left at the full length while the last events fire, so that an operation asking for
            // the normalized time sees the end of this loop and not the start of the next.
            playback.time = state.length;
            if (!FireEvents(state, from, state.length, includeFrom, self, generation)) {
                return false;
            }
            // The wrap: the next loop's time 0 is the same moment as this loop's end, and its
            // events belong to this step.
            remaining = end - state.length;
            ++playback.loops;
            playback.time = 0.0f;
            from = 0.0f;
            includeFrom = true;
            // A step spanning a great many loops (a stalled frame, a runaway speed) skips the
            // loops in between instead of firing each of them; subtracting one length at a time
            // would also stop making progress once the length falls below the rounding of the
            // remainder.
            if (++wraps == MaxLoopsFiredPerStep && remaining >= state.length) {
                // With length 0.5 and 10.25 remaining, 20 loops are counted without their events
                // and 0.25 is left, which the next pass plays normally. The sum is taken in
                // double, so it can be capped before it becomes an int.
                const double skipped = std::floor(static_cast<double>(remaining) / state.length);
                playback.loops = static_cast<int>(
                    std::min(static_cast<double>(playback.loops) + skipped, MaxLoopCount));
                remaining = std::fmod(remaining, state.length);
            }
        }
    }
    // Looked for after the events, so that a parameter set by an operation can change the state
    // within the same step.
    return TakeTransition(layer, self, generation);
}

// Fires the events after `from` up to and including `to`, and those at `from` as well when
// includeFrom is set. An event on the border of two steps thus fires once: one at 0.5 fires in the
// step from 0.25 to 0.5 and not in the step from 0.5 to 0.75.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom,
                          const Handle<Animator>& self, std::uint32_t generation) {
    for (const AnimationEvent& event : state.events) {
        // Relies on the events being in time order.
        if (event.time > to) {
            break;
        }
        if (event.time < from || (event.time == from && !includeFrom)) {
            continue;
        }
        if (!CallOperations(state, event, self, generation)) {
            return false;
        }
    }
    return true;
}

bool Animator::CallOperations(const AnimatorState& state, const AnimationEvent& event,
                              const Handle<Animator>& self, std::uint32_t generation) {
    bool called = false;
    // Operations registered by a callback wait for the next event.
    const std::size_t count = _operations.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Not to be used after the call below: an operation may register others, and the vector
        // may then move its entries.
        const Operation& operation = _operations[i];
        if (operation.function != event.functionIndex || (operation.hasOwner && !operation.owner)) {
            continue;
        }
        called = true;
        const std::shared_ptr<const std::function<void(int)>> call = operation.call;
        (*call)(event.intArgument);
        if (!Proceed(self, generation)) {
            return false;
        }
    }
    // Entries whose owner has been destroyed do not count as called. The flag keeps an event that
    // comes round in every loop from logging each time.
    if (!called) {
        const auto function = static_cast<std::size_t>(event.functionIndex);
        if (!_reportedMissing[function]) {
            _reportedMissing[function] = true;
            Log::Error(_controller->SourceName() + ": state " + Quoted(state.name) +
                       ": no operation " + Quoted(event.function) +
                       " is registered on the animator of " + Quoted(Owner().Name()));
        }
    }
    return true;
}

// Requires the exit time, if there is one, and all conditions; with neither, it holds at once. It
// only tests: triggers are cleared by TakeTransition, so a transition that fails on another
// condition does not use one up.
bool Animator::ConditionsHold(const AnimatorTransition& transition, float normalizedTime) const {
    // Normalized time keeps growing over the loops, so an exit time of 0.75 is also met at 1.25,
    // early in the second loop.
    if (transition.hasExitTime && normalizedTime < transition.exitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = _values[static_cast<std::size_t>(condition.parameter)];
        // Greater and Less serve both number types, so the parameter's type decides which field
        // and threshold are compared. Equals and NotEqual read only the int.
        const bool isInt =
            _controller->Parameters()[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Int;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::Trigger:
            case AnimatorConditionMode::True:
                holds = value.boolValue;
                break;
            case AnimatorConditionMode::False:
                holds = !value.boolValue;
                break;
            case AnimatorConditionMode::Equals:
                holds = value.intValue == condition.intThreshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value.intValue != condition.intThreshold;
                break;
            case AnimatorConditionMode::Greater:
                holds = isInt ? value.intValue > condition.intThreshold
                              : value.floatValue > condition.floatThreshold;
                break;
            case AnimatorConditionMode::Less:
                holds = isInt ? value.intValue < condition.intThreshold
                              : value.floatValue < condition.floatThreshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes the first transition that holds, trying the state's own in their listed order and then
// those from any state. One call takes at most one, so a chain of states needs a step for each
// link.
bool Animator::TakeTransition(int layer, const Handle<Animator>& self, std::uint32_t generation) {
    const auto layerIndex = static_cast<std::size_t>(layer);
    const AnimatorLayer& data = _controller->Layers()[layerIndex];
    LayerPlayback& playback = _layers[layerIndex];
    if (playback.quietState == playback.state && playback.quietVersion == _valuesVersion) {
        // Nothing a condition reads has changed since none held.
        return true;
    }
    const AnimatorState& state = data.states[static_cast<std::size_t>(playback.state)];
    const float normalizedTime = NormalizedTimeOf(state, playback.time, playback.loops);

    const AnimatorTransition* taken = nullptr;
    for (const int index : state.transitions) {
        const AnimatorTransition& transition = data.transitions[static_cast<std::size_t>(index)];
        if (ConditionsHold(transition, normalizedTime)) {
            taken = &transition;
            break;
        }
    }
    if (taken == nullptr) {
        for (const int index : data.anyStateTransitions) {
            const AnimatorTransition& transition =
                data.transitions[static_cast<std::size_t>(index)];
            // Without this, a bool condition that stays true would restart the state on every
            // step.
            if (transition.to == playback.state && !transition.canTransitionToSelf) {
                continue;
            }
            if (ConditionsHold(transition, normalizedTime)) {
                taken = &transition;
                break;
            }
        }
    }
    if (taken == nullptr) {
        // With time in no condition, the same state and parameters will find none again.
        const auto timed = [&](int index) {
            return data.transitions[static_cast<std::size_t>(index)].hasExitTime;
        };
        if (std::none_of(state.transitions.begin(), state.transitions.end(), timed) &&
            std::none_of(data.anyStateTransitions.begin(), data.anyStateTransitions.end(), timed)) {
            // Both are remembered because either can end the rest: another state has other
            // transitions, and a new version means a parameter was written.
            playback.quietState = playback.state;
            playback.quietVersion = _valuesVersion;
        }
        return true;
    }
    // Only the triggers of the transition taken are used up. They are cleared before EnterState,
    // so that a hook can set one again, and the layers stepped after this one no longer see them.
    for (const AnimatorCondition& condition : taken->conditions) {
        if (condition.mode == AnimatorConditionMode::Trigger) {
            _values[static_cast<std::size_t>(condition.parameter)].boolValue = false;
            ++_valuesVersion;
        }
    }
    return EnterState(layer, taken->to, self, generation);
}

// Puts the layer at the start of the state and runs its enter hooks in order. Entering the current
// state again restarts it. False means a hook ended the step.
bool Animator::EnterState(int layer, int stateIndex, const Handle<Animator>& self,
                          std::uint32_t generation) {
    const auto layerIndex = static_cast<std::size_t>(layer);
    LayerPlayback& playback = _layers[layerIndex];
    playback.state = stateIndex;
    playback.time = 0.0f;
    playback.loops = 0;
    // Events at time 0 do not fire here; this lets the layer's next move include them.
    playback.firstStep = true;
    const AnimatorState& state =
        _controller->Layers()[layerIndex].states[static_cast<std::size_t>(stateIndex)];
    // Applied before the hooks, so that they find the object in the new state's first pose.
    ApplyTracks(state, 0.0f, playback.trackHints);
    for (std::size_t i = 0; i < state.enterHooks.size(); ++i) {
        // A copy of the pointer, because a hook may install another controller, which clears
        // _hooks while the hook is still running.
        const std::shared_ptr<StateMachineHook> hook =
            _hooks[static_cast<std::size_t>(state.firstHookSlot) + i];
        if (!hook) {
            continue;
        }
        hook->OnStateEnter(*this, CurrentStateInfo(layer), layer);
        if (!Proceed(self, generation)) {
            return false;
        }
    }
    return true;
}

// Writes the tracks' values at the given time. Channels, positions and scales are written at once,
// but rotation angles are first gathered per target, so that a rotation driven by several axes is
// built and set once, in the second loop.
void Animator::ApplyTracks(const AnimatorState& state, float time,
                           std::vector<std::uint32_t>& hints) {
    // Hints left by another state are only a worse start.
    if (hints.size() < state.tracks.size()) {
        hints.resize(state.tracks.size());
    }
    // Hints go by track position, so the pointer moves on with every track, skipped targets
    // included.
    std::uint32_t* hint = hints.data();
    for (const AnimationTrack& track : state.tracks) {
        const float value = track.Evaluate(time, *hint++);
        if (track.kind == TrackProperty::Channel) {
            _channels[static_cast<std::size_t>(track.channel)] = value;
            continue;
        }
        TrackTarget& target = _targets[static_cast<std::size_t>(track.target)];
        SceneObject* object = target.object.Get();
        // The child was not found, or has been destroyed since.
        if (object == nullptr) {
            continue;
        }
        Transform& transform = object->GetTransform();
        switch (track.kind) {
            case TrackProperty::LocalPositionX:
            case TrackProperty::LocalPositionY:
            case TrackProperty::LocalPositionZ: {
                // Read back for each track, so that the axes without one keep their present
                // values.
                Vector3 position = transform.LocalPosition();
                (track.kind == TrackProperty::LocalPositionX   ? position.x
                 : track.kind == TrackProperty::LocalPositionY ? position.y
                                                               : position.z) = value;
                transform.SetLocalPosition(position);
                break;
            }
            case TrackProperty::LocalRotationX:
            case TrackProperty::LocalRotationY:
            case TrackProperty::LocalRotationZ: {
                // The angles are kept here and not read back from the transform, since a rotation
                // can be described by more than one set of angles.
                Vector3& euler = target.euler;
                (track.kind == TrackProperty::LocalRotationX   ? euler.x
                 : track.kind == TrackProperty::LocalRotationY ? euler.y
                                                               : euler.z) = value;
                target.rotationTracked = true;
                break;
            }
            case TrackProperty::LocalScaleX:
            case TrackProperty::LocalScaleY:
            case TrackProperty::LocalScaleZ: {
                Vector3 scale = transform.LocalScale();
                (track.kind == TrackProperty::LocalScaleX   ? scale.x
                 : track.kind == TrackProperty::LocalScaleY ? scale.y
                                                            : scale.z) = value;
                transform.SetLocalScale(scale);
                break;
            }
            case TrackProperty::Channel:
                break;
        }
    }
    for (TrackTarget& target : _targets) {
        if (!target.rotationTracked) {
            continue;
        }
        // Cleared before the checks below, so that no mark is left over for the next call, whose
        // state may not turn this target.
        target.rotationTracked = false;
        SceneObject* object = target.object.Get();
        if (object == nullptr) {
            continue;
        }
        Transform& transform = object->GetTransform();
        // The same angles give the same rotation: only a change, here or by someone else (the
        // physics writing a limp body back), is worth the conversion.
        if (target.applied && target.appliedEuler == target.euler &&
            transform.LocalRotation() == target.appliedRotation) {
            continue;
        }
        target.appliedEuler = target.euler;
        target.appliedRotation = TurnedRotation(target);
        target.applied = true;
        transform.SetLocalRotation(target.appliedRotation);
    }
}

// Builds the rotation from one turn per axis, kept in the target, and recomputes only those whose
// angle has changed. With a track on z alone, later calls work out a single new turn.
Quaternion Animator::TurnedRotation(TrackTarget& target) {
    // Compared by bits: -0 and 0 degrees make turns that differ in the sign of a zero.
    const auto moved = [&](float Vector3::*axis) {
        return !target.turned ||
               std::memcmp(&(target.euler.*axis), &(target.turnedAngles.*axis), sizeof(float)) != 0;
    };
    if (moved(&Vector3::x)) {
        target.turnX = Quaternion::AngleAxis(target.euler.x, Vector3::Right());
    }
    if (moved(&Vector3::y)) {
        target.turnY = Quaternion::AngleAxis(target.euler.y, Vector3::Up());
    }
    if (moved(&Vector3::z)) {
        target.turnZ = Quaternion::AngleAxis(target.euler.z, Vector3::Forward());
    }
    // Recorded only after the three comparisons, which need the previous angles.
    target.turnedAngles = target.euler;
    target.turned = true;
    // The order of Quaternion::Euler.
    return target.turnY * target.turnX * target.turnZ;
}

}  // namespace Engine
