/*
 * Turns the JSON text of a state machine into an AnimatorController, or into one error text that
 * names the source, the field and the problem. Parse runs a fresh Reader over the document; the
 * Reader walks it top down, gathers the tables in one Contents and throws DataError at the first
 * bad field. Order matters: parameters come before layers, and a layer's states before its default
 * state and transitions, because later parts resolve names against earlier ones. Transitions that
 * could never fire or would circle for ever are refused too.
 */
#include "platform/animation/AnimatorControllerParser.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/JsonFieldChecks.h"
#include "platform/resources/JsonFieldPath.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/JsonValue.h"

namespace Engine {
namespace {

using Kind = JsonValue::Kind;

// Thrown only inside this file; Parse turns it into the error text. Unwinding is the simplest way
// out of a deep document, and it costs nothing for good data.
struct DataError {
    // Path of the offending field within the document; Parse puts the source name in front of it.
    std::string field;
    std::string problem;
};

// Being noreturn, it lets the checks below dereference a pointer or optional right after a failed
// test without an else branch.
[[noreturn]] void Fail(std::string field, std::string problem) {
    throw DataError{std::move(field), std::move(problem)};
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// %g keeps six significant digits and drops trailing zeros, so 2.5 prints as "2.5" and 1234567 as
// "1.23457e+06". Even the longest such text fits the buffer with room to spare.
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Stops at the first unknown member, because Fail throws out of the callback. Each object is
// checked against its own list, so a field new to the format must be added to the list here as
// well as read.
void CheckFields(const JsonValue& object, const std::string& path,
                 std::initializer_list<std::string_view> allowed) {
    ForEachUnknownMember(object, allowed, [&](const std::string& name) {
        Fail(MemberPath(path, name), "unknown field");
    });
}

const JsonValue& ExpectObject(const JsonValue& value, const std::string& path) {
    if (value.GetKind() != Kind::Object) {
        Fail(path, "must be an object");
    }
    return value;
}

// Tells a missing field apart from one of the wrong kind, which the Expect functions report. The
// reference points into the document, which Parse keeps alive until reading is over.
const JsonValue& Required(const JsonValue& object, const std::string& path, const char* key) {
    const JsonValue* value = object.Member(key);
    if (value == nullptr) {
        Fail(MemberPath(path, key), "missing");
    }
    return *value;
}

const std::vector<JsonValue>& ExpectArray(const JsonValue& value, const std::string& path) {
    if (value.GetKind() != Kind::Array) {
        Fail(path, "must be an array");
    }
    return value.Elements();
}

const std::string& ExpectString(const JsonValue& value, const std::string& path) {
    const std::string* text = value.AsString();
    if (text == nullptr) {
        Fail(path, "must be a string");
    }
    return *text;
}

// For strings that something else refers to, such as states, parameters and functions. Fields
// where an empty text has a meaning, such as a track's path, use ExpectString instead.
const std::string& ExpectName(const JsonValue& value, const std::string& path) {
    const std::string& name = ExpectString(value, path);
    if (name.empty()) {
        Fail(path, "must not be empty");
    }
    return name;
}

bool ExpectBool(const JsonValue& value, const std::string& path) {
    const std::optional<bool> flag = value.AsBoolean();
    if (!flag) {
        Fail(path, "must be true or false");
    }
    return *flag;
}

float ExpectNumber(const JsonValue& value, const std::string& path) {
    const std::optional<double> number = value.AsNumber();
    if (!number) {
        Fail(path, "must be a number");
    }
    // JSON numbers arrive as double, while the animator's data holds float. A value such as 1e300
    // is a fine double but has no finite float, so it is refused here rather than stored as
    // infinity.
    const std::optional<float> narrowed = FloatInRange(*number);
    if (!narrowed) {
        Fail(path, "must be a finite number");
    }
    return *narrowed;
}

int ExpectInteger(const JsonValue& value, const std::string& path) {
    const std::optional<double> number = value.AsNumber();
    // Two different mistakes get two messages: 2.5 is not an integer, while 3000000000 is whole
    // but lies above 2147483647 and fails the range test below.
    if (!number || !IsWholeNumber(*number)) {
        Fail(path, "must be an integer");
    }
    const std::optional<int> integer = WholeNumberAs<int>(*number);
    if (!integer) {
        Fail(path, "is out of the range of a 32-bit integer");
    }
    return *integer;
}

using StateNames = std::unordered_map<std::string, int>;

// Gives -1 for an unknown name, which callers turn into an error at the field that used it.
int IndexOf(const StateNames& names, const std::string& name) {
    const auto found = names.find(name);
    return found == names.end() ? -1 : found->second;
}

// A state's time runs in steps of a frame: past an hour, an exit time is a mistake, and past a
// few days a float's time stops growing by a frame at all.
constexpr double LatestExitSeconds = 3600.0;

// A list of unique names with an index by name beside it.
struct NameList {
    // Holds each name at the position that indices gives for it. Only this vector goes into the
    // controller; the map is dropped after reading.
    std::vector<std::string> names;
    std::unordered_map<std::string, int> indices;

    // The index of `name`, added at the end if it is new.
    int Intern(const std::string& name) {
        // The size before the insertion is the index a new name will have, and emplace leaves an
        // existing entry alone. Interning "Punch", "Kick", "Punch" gives 0, 1, 0 and stores two
        // names. The push_back must follow each real insertion, or the later indices would no
        // longer match the vector.
        const auto [entry, added] = indices.emplace(name, static_cast<int>(names.size()));
        if (added) {
            names.push_back(name);
        }
        return entry->second;
    }
    int IndexOf(const std::string& name) const {
        const auto found = indices.find(name);
        return found == indices.end() ? -1 : found->second;
    }
};

// Stands for every state in a transition's "from". ReadState refuses it as a state name, so the
// word cannot mean two things.
constexpr std::string_view AnyStateName = "Any";

struct TransformProperty {
    std::string_view name;
    TrackProperty kind;
};

// The exact spellings that drive a transform. Other property names become channels, unless
// NamesTransformValue finds that they start like one of these.
constexpr TransformProperty TransformProperties[] = {
    {"localPosition.x", TrackProperty::LocalPositionX},
    {"localPosition.y", TrackProperty::LocalPositionY},
    {"localPosition.z", TrackProperty::LocalPositionZ},
    {"localRotation.x", TrackProperty::LocalRotationX},
    {"localRotation.y", TrackProperty::LocalRotationY},
    {"localRotation.z", TrackProperty::LocalRotationZ},
    {"localScale.x", TrackProperty::LocalScaleX},
    {"localScale.y", TrackProperty::LocalScaleY},
    {"localScale.z", TrackProperty::LocalScaleZ},
};

// Catches near misses such as "localPosition.w" or "localScale", which would otherwise load as
// channels and leave the object still. It tests the prefix alone, so a channel cannot be called
// "localRotationSpeed" either. substr cuts off at the end of a shorter text, so short names need
// no test of their own.
bool NamesTransformValue(std::string_view property) {
    for (std::string_view prefix : {"localPosition", "localRotation", "localScale"}) {
        if (property.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

// Everything a controller holds, filled in document order.
struct Contents {
    // Runs in step with parameterNames: the index of a name there is the position of its parameter
    // here.
    std::vector<AnimatorParameter> parameters;
    NameList parameterNames;
    std::vector<AnimatorLayer> layers;
    NameList functions;
    NameList targetPaths;
    NameList channels;
    // The number of slots handed out so far, over the states of every layer.
    int hookSlotCount = 0;
};

// Reads one document and is then spent, since Read moves the contents out. The tables are shared
// by all layers, so a function, target path or channel named in two layers has one index.
class Reader {
public:
    Contents Read(const JsonValue& document) {
        ExpectObject(document, "document");
        CheckFields(document, "", {"parameters", "layers"});
        // Comes before the layers because states and conditions look parameters up by name and
        // check their types while they are read. Without this member the list stays empty, and a
        // later mention of a parameter is an error.
        if (const JsonValue* parameters = document.Member("parameters")) {
            ReadParameters(ExpectArray(*parameters, "parameters"));
        }
        const std::vector<JsonValue>& layers =
            ExpectArray(Required(document, "", "layers"), "layers");
        if (layers.empty()) {
            Fail("layers", "must hold at least one layer");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            _contents.layers.push_back(ReadLayer(layers[i], ElementPath("layers", i)));
        }
        // The explicit move is needed because a member, unlike a local variable, is not moved by a
        // plain return.
        return std::move(_contents);
    }

private:
    void ReadParameters(const std::vector<JsonValue>& parameters) {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const std::string path = ElementPath("parameters", i);
            const JsonValue& entry = ExpectObject(parameters[i], path);
            CheckFields(entry, path, {"name", "type", "default"});
            AnimatorParameter parameter;
            parameter.name = ExpectName(Required(entry, path, "name"), MemberPath(path, "name"));
            // The test must come before Intern, which would quietly return the first parameter's
            // index and let the two lists run out of step.
            if (_contents.parameterNames.IndexOf(parameter.name) >= 0) {
                Fail(MemberPath(path, "name"), "duplicate parameter " + Quoted(parameter.name));
            }
            const std::string typePath = MemberPath(path, "type");
            const std::string type = ExpectString(Required(entry, path, "type"), typePath);
            if (type == "trigger") {
                parameter.type = AnimatorParameterType::Trigger;
            } else if (type == "int") {
                parameter.type = AnimatorParameterType::Int;
            } else if (type == "float") {
                parameter.type = AnimatorParameterType::Float;
            } else if (type == "bool") {
                parameter.type = AnimatorParameterType::Bool;
            } else {
                Fail(typePath, "unknown type " + Quoted(type) + " (trigger, int, float or bool)");
            }
            if (const JsonValue* value = entry.Member("default")) {
                const std::string defaultPath = MemberPath(path, "default");
                // Goes by the type read just above, so "default": 1 is right for an int or a float
                // but fails for a bool. A trigger takes true or false, like a bool.
                switch (parameter.type) {
                    case AnimatorParameterType::Int:
                        parameter.defaultInt = ExpectInteger(*value, defaultPath);
                        break;
                    case AnimatorParameterType::Float:
                        parameter.defaultFloat = ExpectNumber(*value, defaultPath);
                        break;
                    case AnimatorParameterType::Trigger:
                    case AnimatorParameterType::Bool:
                        parameter.defaultBool = ExpectBool(*value, defaultPath);
                        break;
                }
            }
            // Interning and appending happen together once the entry has passed, which keeps name
            // index and position equal.
            _contents.parameterNames.Intern(parameter.name);
            _contents.parameters.push_back(std::move(parameter));
        }
    }

    // Resolves a mention of a parameter to its index and fails at the mentioning field, so what it
    // returns can be used on the parameter list without another test.
    int ParameterNamed(const JsonValue& value, const std::string& path) {
        const std::string name = ExpectName(value, path);
        const int index = _contents.parameterNames.IndexOf(name);
        if (index < 0) {
            Fail(path, "unknown parameter " + Quoted(name));
        }
        return index;
    }

    AnimatorLayer ReadLayer(const JsonValue& value, const std::string& path) {
        const JsonValue& entry = ExpectObject(value, path);
        CheckFields(entry, path, {"name", "defaultState", "states", "transitions"});
        AnimatorLayer layer;
        if (const JsonValue* name = entry.Member("name")) {
            layer.name = ExpectString(*name, MemberPath(path, "name"));
        }
        const std::string statesPath = MemberPath(path, "states");
        const std::vector<JsonValue>& states =
            ExpectArray(Required(entry, path, "states"), statesPath);
        if (states.empty()) {
            Fail(statesPath, "must hold at least one state");
        }
        // By name, so that a machine of many states loads in linear time.
        StateNames stateNames;
        layer.states.reserve(states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            // Reading a state in full first means that a fault inside it is reported before a
            // clash of its name.
            AnimatorState state = ReadState(states[i], ElementPath(statesPath, i));
            // emplace refuses a name already present, which makes it the duplicate test as well.
            // It must run before the state is moved into the layer, since the move may empty the
            // name.
            if (!stateNames.emplace(state.name, static_cast<int>(i)).second) {
                Fail(MemberPath(ElementPath(statesPath, i), "name"),
                     "duplicate state " + Quoted(state.name));
            }
            layer.states.push_back(std::move(state));
        }

        const std::string defaultPath = MemberPath(path, "defaultState");
        const std::string defaultName =
            ExpectName(Required(entry, path, "defaultState"), defaultPath);
        // Looked up only after all states are in, so the default may be any of them, not just the
        // first. With the states Idle and Run, "Run" gives 1.
        layer.defaultState = IndexOf(stateNames, defaultName);
        if (layer.defaultState < 0) {
            Fail(defaultPath, "unknown state " + Quoted(defaultName));
        }

        if (const JsonValue* transitions = entry.Member("transitions")) {
            const std::string transitionsPath = MemberPath(path, "transitions");
            const std::vector<JsonValue>& list = ExpectArray(*transitions, transitionsPath);
            for (std::size_t i = 0; i < list.size(); ++i) {
                AnimatorTransition transition =
                    ReadTransition(list[i], ElementPath(transitionsPath, i), stateNames);
                // Needs the finished list of states, because it reads the speed, loop flag and
                // length of the one being left.
                CheckReachable(transition, layer, ElementPath(transitionsPath, i));
                // Taken before the append, so it is the position the transition is about to get.
                // For Idle to Run, Any to Fall and Idle to Jump, Idle's list becomes 0, 2 and the
                // any-state list 1. Each list therefore keeps document order.
                const int index = static_cast<int>(layer.transitions.size());
                if (transition.from == AnimatorTransition::AnyState) {
                    layer.anyStateTransitions.push_back(index);
                } else {
                    layer.states[static_cast<std::size_t>(transition.from)].transitions.push_back(
                        index);
                }
                layer.transitions.push_back(std::move(transition));
            }
            // Runs once all the layer's transitions are known, since a circle may be closed by the
            // last of them.
            CheckNoImmediateCycle(layer, transitionsPath);
        }
        return layer;
    }

    // An exit time that the state's time never reaches leaves the layer in it for good, which is
    // a file that loads and then quietly does nothing.
    static void CheckReachable(const AnimatorTransition& transition, const AnimatorLayer& layer,
                               const std::string& path) {
        // A transition from any state has no single state whose length and speed could be tested,
        // and its "from" is not an index, so it must return before the lookup below.
        if (!transition.hasExitTime || transition.from == AnimatorTransition::AnyState) {
            return;
        }
        const AnimatorState& state = layer.states[static_cast<std::size_t>(transition.from)];
        const std::string exitPath = MemberPath(path, "exitTime");
        // At speed 0 the time stays at the start, so only an exit time of 0 can be met. A state
        // with a speed parameter is let through, because its speed is not known until it plays.
        if (transition.exitTime > 0.0f && state.speed == 0.0f && state.speedParameter < 0) {
            Fail(exitPath, "is never reached: " + Quoted(state.name) + " has a speed of 0");
        }
        // An exit time of exactly 1 passes, as that is where a clip that does not loop ends; 1.5
        // would wait for ever. For a looping state 1.5 means halfway through the second round.
        if (!state.loop && transition.exitTime > 1.0f) {
            Fail(exitPath, "is never reached: " + Quoted(state.name) +
                               " does not loop, so its normalized time ends at 1");
        }
        // Exit times are in lengths of the state, so the product is in seconds: 2000 rounds of a 2
        // second loop come to 4000 s, past the limit of 3600. The state's speed is not part of the
        // sum.
        if (static_cast<double>(transition.exitTime) * state.length > LatestExitSeconds) {
            Fail(exitPath, "is never reached: it comes " +
                               FormatNumber(transition.exitTime * state.length) + " s into " +
                               Quoted(state.name) + ", more than an hour");
        }
    }

    // Transitions taken as soon as their state is entered (no conditions, no exit time after
    // the start) that lead round in a circle leave the layer going round for ever, one state a
    // frame, without any state lasting.
    static void CheckNoImmediateCycle(const AnimatorLayer& layer, const std::string& path) {
        const std::size_t count = layer.states.size();
        // The first immediate transition of each state, which is the one taken.
        std::vector<int> next(count, -1);
        // For each state, the position of the transition stored in next, kept so that the error
        // can point at it. It means something only where next is not -1.
        std::vector<std::size_t> through(count, 0);
        for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
            const AnimatorTransition& transition = layer.transitions[i];
            // An exit time of 0 is already met on entry, so it counts as no wait. One condition of
            // any kind is enough to take a transition out of this check.
            const bool immediate = transition.conditions.empty() &&
                                   (!transition.hasExitTime || transition.exitTime <= 0.0f);
            if (immediate && transition.from != AnimatorTransition::AnyState) {
                const auto from = static_cast<std::size_t>(transition.from);
                if (next[from] < 0) {
                    next[from] = transition.to;
                    through[from] = i;
                }
            }
        }
        // Each state has at most one way on, so following it from every state, and marking
        // where each walk went, finds every circle in linear time.
        std::vector<int> walk(count, -1);
        // Each walk marks its states with its own start. Meeting that mark again means a circle,
        // while an older mark means the rest was already followed without finding one. With Idle
        // (0) to Run (1) and back, the walk from 0 marks both, returns to 0, finds its own mark
        // and fails. With 0 to 1 to 2 and nothing onward, it stops at 2. A state leading straight
        // to itself is caught in the same way.
        for (std::size_t start = 0; start < count; ++start) {
            std::size_t state = start;
            while (walk[state] < 0 && next[state] >= 0) {
                walk[state] = static_cast<int>(start);
                state = static_cast<std::size_t>(next[state]);
            }
            if (walk[state] == static_cast<int>(start) && next[state] >= 0) {
                Fail(ElementPath(path, through[state]),
                     "goes round in a circle from " + Quoted(layer.states[state].name) +
                         " with nothing to wait for: give one of its transitions a condition or "
                         "an exit time");
            }
            // Marks the state where the walk ended, which the loop leaves unmarked when it has no
            // way on. Overwriting an older mark is harmless, because later walks have higher
            // starts.
            walk[state] = static_cast<int>(start);
        }
    }

    AnimatorState ReadState(const JsonValue& value, const std::string& path) {
        const JsonValue& entry = ExpectObject(value, path);
        CheckFields(
            entry, path,
            {"name", "length", "loop", "speed", "speedParameter", "events", "enter", "tracks"});
        AnimatorState state;
        state.name = ExpectName(Required(entry, path, "name"), MemberPath(path, "name"));
        if (state.name == AnyStateName) {
            Fail(MemberPath(path, "name"), "'Any' is reserved for transitions from any state");
        }
        const std::string lengthPath = MemberPath(path, "length");
        // Read before events, which are checked against it.
        state.length = ExpectNumber(Required(entry, path, "length"), lengthPath);
        if (!(state.length > 0.0f)) {
            Fail(lengthPath, "must be greater than 0");
        }
        state.loop = ExpectBool(Required(entry, path, "loop"), MemberPath(path, "loop"));
        if (const JsonValue* speed = entry.Member("speed")) {
            state.speed = ExpectNumber(*speed, MemberPath(path, "speed"));
            // Time only runs forward: events fire on crossing and a clip clamps at its end.
            if (state.speed < 0.0f) {
                Fail(MemberPath(path, "speed"), "must not be negative");
            }
        }
        if (const JsonValue* speedParameter = entry.Member("speedParameter")) {
            const std::string speedPath = MemberPath(path, "speedParameter");
            state.speedParameter = ParameterNamed(*speedParameter, speedPath);
            const AnimatorParameter& parameter =
                _contents.parameters[static_cast<std::size_t>(state.speedParameter)];
            // The index alone would not show a wrong type, so the parameter's declared type is
            // checked here, once, at load.
            if (parameter.type != AnimatorParameterType::Float) {
                Fail(speedPath, Quoted(parameter.name) + " is " + WithArticle(parameter.type) +
                                    " parameter, not a float");
            }
        }
        if (const JsonValue* events = entry.Member("events")) {
            ReadEvents(ExpectArray(*events, MemberPath(path, "events")), MemberPath(path, "events"),
                       state);
        }
        if (const JsonValue* hooks = entry.Member("enter")) {
            const std::string hooksPath = MemberPath(path, "enter");
            const std::vector<JsonValue>& names = ExpectArray(*hooks, hooksPath);
            for (std::size_t i = 0; i < names.size(); ++i) {
                state.enterHooks.push_back(ExpectName(names[i], ElementPath(hooksPath, i)));
            }
            // Each state gets a run of slots as long as its enter list, starting where the
            // previous run ended. For states with two hooks, none and one, the first slots are 0,
            // 2 and 2 and the count ends at 3. A hook name used twice gets two slots, as names are
            // not merged here.
            state.firstHookSlot = _contents.hookSlotCount;
            _contents.hookSlotCount += static_cast<int>(state.enterHooks.size());
        } else {
            state.firstHookSlot = _contents.hookSlotCount;
        }
        if (const JsonValue* tracks = entry.Member("tracks")) {
            const std::string tracksPath = MemberPath(path, "tracks");
            const std::vector<JsonValue>& list = ExpectArray(*tracks, tracksPath);
            for (std::size_t i = 0; i < list.size(); ++i) {
                state.tracks.push_back(ReadTrack(list[i], ElementPath(tracksPath, i)));
            }
        }
        return state;
    }

    void ReadEvents(const std::vector<JsonValue>& events, const std::string& path,
                    AnimatorState& state) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string eventPath = ElementPath(path, i);
            const JsonValue& entry = ExpectObject(events[i], eventPath);
            CheckFields(entry, eventPath, {"time", "function", "int"});
            AnimationEvent event;
            const std::string timePath = MemberPath(eventPath, "time");
            event.time = ExpectNumber(Required(entry, eventPath, "time"), timePath);
            // An event outside the state's time would never fire.
            if (event.time < 0.0f || event.time > state.length) {
                Fail(timePath, "must lie within the state's length (0 to " +
                                   FormatNumber(state.length) + ")");
            }
            event.function = ExpectName(Required(entry, eventPath, "function"),
                                        MemberPath(eventPath, "function"));
            // Events with the same function share an index, whichever state they are in. These
            // indices follow the document, so the sort below does not disturb them.
            event.functionIndex = _contents.functions.Intern(event.function);
            if (const JsonValue* argument = entry.Member("int")) {
                event.intArgument = ExpectInteger(*argument, MemberPath(eventPath, "int"));
            }
            state.events.push_back(std::move(event));
        }
        // Events may be written in any order, unlike track keys. The stable sort keeps events of
        // equal time in the order of the file, so two operations at the same moment have a fixed
        // order.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    AnimationTrack ReadTrack(const JsonValue& value, const std::string& path) {
        const JsonValue& entry = ExpectObject(value, path);
        CheckFields(entry, path, {"path", "property", "keys"});
        AnimationTrack track;
        // Left out, the path stays empty and means the animator's own object.
        if (const JsonValue* childPath = entry.Member("path")) {
            track.path = ExpectString(*childPath, MemberPath(path, "path"));
        }
        const std::string propertyPath = MemberPath(path, "property");
        track.property = ExpectName(Required(entry, path, "property"), propertyPath);
        const auto transformProperty = std::find_if(
            std::begin(TransformProperties), std::end(TransformProperties),
            [&](const TransformProperty& known) { return known.name == track.property; });
        if (transformProperty != std::end(TransformProperties)) {
            track.kind = transformProperty->kind;
            // Only tracks that drive a transform add a target path, so a path used solely by
            // channels does not appear in that list.
            track.target = _contents.targetPaths.Intern(track.path);
        } else if (NamesTransformValue(track.property)) {
            Fail(propertyPath,
                 "unknown transform property " + Quoted(track.property) +
                     " (localPosition, localRotation or localScale with .x, .y or .z)");
        } else {
            track.kind = TrackProperty::Channel;
            // The path becomes part of the channel's name: property "glow" under "Arm" is the
            // channel "Arm/glow", and with no path it is just "glow". That full name is what a
            // component must pass when it binds the channel. Tracks of different states that write
            // the same name share one index.
            track.channel = _contents.channels.Intern(
                track.path.empty() ? track.property : track.path + "/" + track.property);
        }
        const std::string keysPath = MemberPath(path, "keys");
        const std::vector<JsonValue>& keys = ExpectArray(Required(entry, path, "keys"), keysPath);
        if (keys.empty()) {
            Fail(keysPath, "must hold at least one key");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string keyPath = ElementPath(keysPath, i);
            const std::vector<JsonValue>& pair = keys[i].Elements();
            if (keys[i].GetKind() != Kind::Array || pair.size() != 2) {
                Fail(keyPath, "must be [time, value]");
            }
            AnimationKey key{ExpectNumber(pair[0], ElementPath(keyPath, 0)),
                             ExpectNumber(pair[1], ElementPath(keyPath, 1))};
            // Compares with the key before it, so 0, 0.5, 0.5, 1 passes and 0, 0.5, 0.4 fails at
            // the third key. Equal times are allowed, so a value may change at a single moment.
            if (!track.keys.empty() && key.time < track.keys.back().time) {
                Fail(ElementPath(keyPath, 0), "keys must be in time order");
            }
            track.keys.push_back(key);
        }
        return track;
    }

    AnimatorTransition ReadTransition(const JsonValue& value, const std::string& path,
                                      const StateNames& stateNames) {
        const JsonValue& entry = ExpectObject(value, path);
        CheckFields(entry, path, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"});
        AnimatorTransition transition;
        const std::string fromPath = MemberPath(path, "from");
        const std::string from = ExpectName(Required(entry, path, "from"), fromPath);
        // Tested before the lookup, as "Any" is in no state list. As a "to" it gets no such
        // treatment and fails below as an unknown state.
        if (from == AnyStateName) {
            transition.from = AnimatorTransition::AnyState;
        } else {
            transition.from = IndexOf(stateNames, from);
            if (transition.from < 0) {
                Fail(fromPath, "unknown state " + Quoted(from));
            }
        }
        const std::string toPath = MemberPath(path, "to");
        const std::string to = ExpectName(Required(entry, path, "to"), toPath);
        transition.to = IndexOf(stateNames, to);
        if (transition.to < 0) {
            Fail(toPath, "unknown state " + Quoted(to));
        }
        if (const JsonValue* exitTime = entry.Member("exitTime")) {
            const std::string exitPath = MemberPath(path, "exitTime");
            // A separate flag, because an exit time of 0 written in the file is not the same field
            // state as none at all.
            transition.hasExitTime = true;
            transition.exitTime = ExpectNumber(*exitTime, exitPath);
            if (transition.exitTime < 0.0f) {
                Fail(exitPath, "must not be negative");
            }
        }
        if (const JsonValue* toSelf = entry.Member("canTransitionToSelf")) {
            transition.canTransitionToSelf =
                ExpectBool(*toSelf, MemberPath(path, "canTransitionToSelf"));
        }
        if (const JsonValue* conditions = entry.Member("conditions")) {
            const std::string conditionsPath = MemberPath(path, "conditions");
            const std::vector<JsonValue>& list = ExpectArray(*conditions, conditionsPath);
            for (std::size_t i = 0; i < list.size(); ++i) {
                transition.conditions.push_back(
                    ReadCondition(list[i], ElementPath(conditionsPath, i)));
            }
        }
        return transition;
    }

    AnimatorCondition ReadCondition(const JsonValue& value, const std::string& path) {
        const JsonValue& entry = ExpectObject(value, path);
        CheckFields(entry, path, {"parameter", "mode", "value"});
        AnimatorCondition condition;
        condition.parameter =
            ParameterNamed(Required(entry, path, "parameter"), MemberPath(path, "parameter"));
        const AnimatorParameter& parameter =
            _contents.parameters[static_cast<std::size_t>(condition.parameter)];

        const std::string modePath = MemberPath(path, "mode");
        const std::string mode = ExpectString(Required(entry, path, "mode"), modePath);
        using Type = AnimatorParameterType;
        // One row per mode: its name in the file, its value in the data and the parameter types it
        // may test.
        struct ModeRule {
            std::string_view name;
            AnimatorConditionMode mode;
            std::initializer_list<Type> types;
        };
        static const ModeRule Rules[] = {
            {"trigger", AnimatorConditionMode::Trigger, {Type::Trigger}},
            {"equals", AnimatorConditionMode::Equals, {Type::Int}},
            {"notEqual", AnimatorConditionMode::NotEqual, {Type::Int}},
            {"greater", AnimatorConditionMode::Greater, {Type::Int, Type::Float}},
            {"less", AnimatorConditionMode::Less, {Type::Int, Type::Float}},
            {"true", AnimatorConditionMode::True, {Type::Bool}},
            {"false", AnimatorConditionMode::False, {Type::Bool}},
        };
        const ModeRule* rule = nullptr;
        // Mode names differ from row to row, so at most one matches and running on to the end
        // changes nothing.
        for (const ModeRule& candidate : Rules) {
            if (candidate.name == mode) {
                rule = &candidate;
            }
        }
        if (rule == nullptr) {
            Fail(modePath, "unknown mode " + Quoted(mode) +
                               " (trigger, equals, notEqual, greater, less, true or false)");
        }
        // So "greater" on a bool parameter Grounded fails with "mode 'greater' does not apply to
        // the bool parameter 'Grounded'". What passes has a mode that fits its parameter's type.
        if (std::find(rule->types.begin(), rule->types.end(), parameter.type) ==
            rule->types.end()) {
            Fail(modePath, "mode " + Quoted(mode) + " does not apply to the " +
                               ToString(parameter.type) + " parameter " + Quoted(parameter.name));
        }
        condition.mode = rule->mode;
        // The modes that int and float parameters allow are all comparisons, so the parameter's
        // type is enough to tell that a value is needed. It also picks which threshold is filled;
        // the other keeps its default.
        if (parameter.type == Type::Int || parameter.type == Type::Float) {
            const std::string valuePath = MemberPath(path, "value");
            const JsonValue& threshold = Required(entry, path, "value");
            if (parameter.type == Type::Int) {
                condition.intThreshold = ExpectInteger(threshold, valuePath);
            } else {
                condition.floatThreshold = ExpectNumber(threshold, valuePath);
            }
        }
        return condition;
    }

    Contents _contents;
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerParser::Parse(
    std::string_view json, std::string_view sourceName, std::string& error) {
    // Cleared first, so the text is empty after a success and an older message cannot be taken for
    // a new one.
    error.clear();
    const std::string source(sourceName);
    try {
        JsonReadResult read = ReadJson(json, source);
        if (!read.document) {
            error = std::move(read.error);
            return nullptr;
        }
        // Contents come back only when the whole document has passed, so the controller below is
        // never left half filled by bad data.
        Contents contents = Reader().Read(*read.document);
        auto controller =
            std::make_shared<AnimatorController>(AnimatorController::ConstructionKey{});
        // Parse can write these private members and use the private key because its class is a
        // friend. Once returned, the controller is reached through a pointer to const.
        controller->_sourceName = source;
        controller->_parameters = std::move(contents.parameters);
        controller->_layers = std::move(contents.layers);
        controller->_functions = std::move(contents.functions.names);
        controller->_targetPaths = std::move(contents.targetPaths.names);
        controller->_channels = std::move(contents.channels.names);
        controller->_hookSlotCount = contents.hookSlotCount;
        return controller;
    } catch (const DataError& dataError) {
        // Reads, for example, "fighter.json: layers: must hold at least one layer".
        error = source + ": " + (dataError.field.empty() ? "document" : dataError.field) + ": " +
                dataError.problem;
    } catch (const std::exception& failure) {
        // DataError does not derive from std::exception, so this branch takes only failures of
        // another sort, such as running out of memory, and reports them as an error text too.
        error = source + ": could not be read: " + failure.what();
    }
    return nullptr;
}

}  // namespace Engine
