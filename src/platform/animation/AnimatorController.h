#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorLayer.h"
#include "platform/animation/AnimatorParameter.h"

namespace Engine {

// The data of a state machine: parameters, layers of states and transitions, events, hooks and
// tracks, every name resolved to an index at load. Immutable once loaded, so one controller is
// shared by every animator that plays it (Flyweight).
//
// The JSON form (fields marked ? may be left out; any other field is an error, so that a misspelt
// one is not silently ignored):
//   parameters?: [{name, type: "trigger" | "int" | "float" | "bool", default?}]
//   layers: [{name?, defaultState, states: [state...], transitions?: [transition...]}]
//   state: {name (not "Any"), length (seconds, > 0), loop, speed? (>= 0, default 1),
//           speedParameter? (a float parameter), events?: [{time (0..length), function, int?}],
//           enter?: [hook name...], tracks?: [{path? ("" = the animator's object, else child
//           names joined by "/"), property, keys: [[time, value]...] in time order}]}
//   property: localPosition.x|y|z, localRotation.x|y|z (Euler degrees), localScale.x|y|z, or
//           any other name for a channel read back through Animator::Channel
//   transition: {from (a state or "Any"), to, conditions?: [{parameter, mode, value?}],
//           exitTime? (normalized time since entering), canTransitionToSelf? (for "Any")}
//   mode: trigger (trigger parameters), true / false (bool), equals / notEqual (int),
//           greater / less (int or float); value is needed by the comparisons, an integer for ints
class AnimatorController {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    // Reads assets/<assetPath> once and keeps it for later calls with the same path. Bad data
    // logs an error naming the file and the field and gives nullptr.
    static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath);
    // The same, but the error is handed back in `error` instead of logged, for a caller that
    // cannot go on without the controller and says so itself.
    static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath,
                                                          std::string& error);
    // The same from text; `sourceName` is the name errors give for the document.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json,
                                                           std::string_view sourceName);

    // Only the parser makes controllers, so every controller has been checked.
    explicit AnimatorController(ConstructionKey);

    const std::string& SourceName() const { return _sourceName; }
    // Unique to this controller within the process, never 0: what bound names (AnimatorIds.h)
    // are checked against, so that an id cannot index another controller's parameters, even one
    // later made at the same address.
    std::uint32_t Serial() const { return _serial; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    // Names that events call, indexed by AnimationEvent::functionIndex.
    const std::vector<std::string>& Functions() const { return _functions; }
    // Child paths that tracks drive, indexed by AnimationTrack::target.
    const std::vector<std::string>& TargetPaths() const { return _targetPaths; }
    // Named channels, indexed by AnimationTrack::channel.
    const std::vector<std::string>& Channels() const { return _channels; }
    int HookSlotCount() const { return _hookSlotCount; }

    // -1 when there is none by that name.
    int ParameterIndex(std::string_view name) const;
    int FunctionIndex(std::string_view name) const;
    int ChannelIndex(std::string_view name) const;
    int StateIndex(int layer, std::string_view name) const;

private:
    friend class AnimatorControllerParser;

    std::string _sourceName;
    std::uint32_t _serial;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::vector<std::string> _functions;
    std::vector<std::string> _targetPaths;
    std::vector<std::string> _channels;
    int _hookSlotCount = 0;
};

}  // namespace Engine
