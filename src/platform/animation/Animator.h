#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorIds.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class SceneObject;
class StateMachineHook;

// Plays a shared AnimatorController on its object: keeps the parameter values and, per layer, the
// current state and its time; fires the states' events into registered operations, takes
// transitions, runs state-enter hooks and writes the tracks into the object's (and its
// children's) transforms and into named channels.
//
// The AnimationSystem advances every active and enabled animator once a frame, in the order they
// were created. Within one animator's step, for each layer in order:
//   1. the current state's time moves on by deltaTime * speed * speed parameter;
//   2. the events whose time was crossed fire, in time order (time 0 too on the first step in a
//      state; a looping state fires them again each loop; a state that does not loop holds its
//      last frame and fires nothing more);
//   3. the first transition whose conditions hold and whose exit time has come is taken, those
//      from the current state before those from any state; the triggers it tests are cleared; the
//      new state's tracks are applied at time 0 and its enter hooks run;
// and then the tracks of every layer's current state are written. At most one transition per
// layer per step. Parameters that an event callback sets are seen by the same step's transitions,
// since they are evaluated after the events; what a hook sets is seen from the next step on. A
// trigger stays set until a transition uses it or ResetTrigger clears it.
//
// Callbacks may do anything, destroying this animator's object included. After each one the step
// goes on only if the animator still exists, is still active and enabled and still plays the same
// controller; otherwise it ends there.
class Animator : public ComponentOf<Animator> {
public:
    // A copy plays the same controller from the start of its default states, with default
    // parameters and no operations; its owners register theirs in their own Awake.
    template <class V>
    void Fields(V& v) {
        v.Field("controller", _controller);
    }

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    void OnFieldsLoaded() override;

    // Starts afresh: default states, default parameters, channels at 0. Operations stay registered.
    // An enter hook name nothing is registered under is reported here, naming the file and field.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Why the machine its scene file named did not load, naming the scene file, the field and the
    // machine's file; empty when it loaded, when none was named, or once code set a controller.
    // The animator then plays nothing; a component that cannot do without its machine declares
    // so (SceneNeeds.h), and the start-up check stops the start with this line.
    const std::string& ControllerProblem() const { return _controllerProblem; }
    void SetControllerProblem(std::string problem) { _controllerProblem = std::move(problem); }

    // The parameters by the ids that a component bound in its creation step (AnimatorBinder):
    // no name is looked up. An id bound against another controller changes nothing and logs an
    // error (AnimatorIds.h); on an animator without a controller every id is quietly nothing, as
    // an optional machine that failed to load stands still.
    void SetTrigger(TriggerId trigger);
    void ResetTrigger(TriggerId trigger);
    void SetInteger(IntParameterId parameter, int value);
    int GetInteger(IntParameterId parameter) const;
    void SetFloat(FloatParameterId parameter, float value);
    float GetFloat(FloatParameterId parameter) const;
    void SetBool(BoolParameterId parameter, bool value);
    bool GetBool(BoolParameterId parameter) const;

    // The same by name, for tools and tests; game code binds its names instead, so that a wrong
    // one stops the start of a run. An unknown name or one of another type logs a warning naming
    // the file and the parameter and changes nothing; a getter then answers 0 or false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // An operation that events naming `name` call with their int argument. Every operation
    // registered under the name is called, in registration order. Once `owner` is destroyed the
    // operation is skipped; an empty owner means the operation belongs to no component. For tools
    // and tests: a component registers its operations through AnimatorBinder::Operation, which
    // checks that an event calls the name.
    void RegisterOperation(std::string name, Handle<Component> owner,
                           std::function<void(int)> operation);

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Empty, or zero, for a layer that does not exist or without a controller.
    std::string_view CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
    // The value last written by a channel track, 0 before any. A track with a path writes the
    // channel "<path>/<property>", one without writes "<property>".
    float Channel(std::string_view name) const;
    float Channel(ChannelId channel) const;

    // One step of `deltaTime` seconds; nothing when the animator is disabled, inactive or has no
    // controller. The AnimationSystem calls it; a call from inside a callback of this animator's
    // own step is ignored.
    void Advance(float deltaTime);

protected:
    void Awake() override;

private:
    friend class AnimatorBinder;

    struct ParameterValue {
        int intValue = 0;
        float floatValue = 0.0f;
        bool boolValue = false;
    };

    struct LayerPlayback {
        int state = 0;
        float time = 0.0f;  // within the current loop, 0 to the state's length
        int loops = 0;      // loops completed since the state was entered
        bool firstStep = true;
        // Per track of the current state: where its keys were found last (see
        // AnimationTrack::Evaluate).
        std::vector<std::uint32_t> trackHints;
        bool entryPending = true;  // the default state's tracks and hooks are still to come
        // The state, at a version of the parameters, in which no transition could be taken and
        // none has an exit time: checking again before either changes would find the same.
        int quietState = -1;
        std::uint64_t quietVersion = 0;
    };

    struct Operation {
        std::string name;
        int function = -1;
        Handle<Component> owner;
        bool hasOwner = false;
        // Shared so that a call in progress keeps the callable alive even if the animator goes.
        std::shared_ptr<const std::function<void(int)>> call;
    };

    struct TrackTarget {
        Handle<SceneObject> object;
        // Rotation tracks write single Euler angles; the others come from here rather than from
        // decomposing the current rotation, which is not stable.
        Vector3 euler;
        // A step's rotation tracks of one object are turned into one rotation at the end, and
        // only when the angles or the object's rotation moved since it was last set.
        bool rotationTracked = false;
        Vector3 appliedEuler;
        Quaternion appliedRotation;
        bool applied = false;
        // The turn about each axis that makes up the rotation, and the angles they were made
        // from: a track usually moves one angle, and the other turns need not be worked out
        // again.
        Vector3 turnedAngles;
        Quaternion turnX;
        Quaternion turnY;
        Quaternion turnZ;
        bool turned = false;
    };

    void InstallController(std::shared_ptr<const AnimatorController> controller);
    int CheckedParameter(std::string_view name, AnimatorParameterType type) const;
    // The id of a parameter given by name, after a warning when there is none of that type.
    template <AnimatorParameterType Type>
    std::optional<AnimatorId<AnimatorParameterKind<Type>>> Named(std::string_view name) const;
    // Whether `id` belongs to the controller played now; logs why not when there is one.
    template <class Kind>
    bool Plays(AnimatorId<Kind> id) const;
    // The value an id names, counted as changed, or null when the id does not belong (see Plays).
    template <class Kind>
    ParameterValue* Changing(AnimatorId<Kind> id);
    // The value an id names, or the defaults (0, false) when it does not belong.
    template <class Kind>
    ParameterValue ValueOf(AnimatorId<Kind> id) const;
    // What AnimatorBinder::Operation registers: one per owner and name, so that binding again
    // (after SetController) replaces the operation instead of calling it twice.
    void BindOperation(std::string_view name, Handle<Component> owner,
                       std::function<void(int)> operation);
    void ResolveTargets();

    // Each returns false when a callback ended the step (see Proceed).
    bool StepLayer(int layer, float deltaTime, const Handle<Animator>& self,
                   std::uint32_t generation);
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom,
                    const Handle<Animator>& self, std::uint32_t generation);
    bool CallOperations(const AnimatorState& state, const AnimationEvent& event,
                        const Handle<Animator>& self, std::uint32_t generation);
    bool TakeTransition(int layer, const Handle<Animator>& self, std::uint32_t generation);
    bool EnterState(int layer, int state, const Handle<Animator>& self, std::uint32_t generation);
    bool ConditionsHold(const AnimatorTransition& transition, float normalizedTime) const;
    void ApplyTracks(const AnimatorState& state, float time, std::vector<std::uint32_t>& hints);
    // Quaternion::Euler of the target's angles, down to the bit, redoing only the turns whose
    // angle moved.
    static Quaternion TurnedRotation(TrackTarget& target);
    // Whether the step may go on after a callback. Static: the animator may be gone.
    static bool Proceed(const Handle<Animator>& self, std::uint32_t generation);

    std::shared_ptr<const AnimatorController> _controller;
    std::string _controllerProblem;
    // The controller's serial, 0 without one: what ids are checked against.
    std::uint32_t _serial = 0;
    std::vector<ParameterValue> _values;
    // Goes up at every change of a parameter's value.
    std::uint64_t _valuesVersion = 0;
    std::vector<LayerPlayback> _layers;
    // One per hook slot of the controller; empty where the name is unknown. Shared for the same
    // reason as Operation::call.
    std::vector<std::shared_ptr<StateMachineHook>> _hooks;
    std::vector<float> _channels;
    std::vector<TrackTarget> _targets;
    bool _targetsResolved = false;
    std::vector<Operation> _operations;
    // Per event function: a missing operation is reported once, not every time it fires.
    std::vector<bool> _reportedMissing;
    // Bumped by every controller change, so that a step interrupted by one stops.
    std::uint32_t _generation = 0;
    bool _advancing = false;
};

}  // namespace Engine
