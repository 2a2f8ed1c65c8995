#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"

namespace Engine {

class CheckedScene;
class Component;
class JsonValue;
class SceneObject;
class SceneReadContext;
class SceneWriteContext;

// A start-up check of one component of a scene read but never run: the problems it finds, each
// naming the file and the object (CheckedScene::Where).
struct ComponentCheck {
    // What is checked, for a reader of the registry ("BindAnimator", "window ids").
    std::string name;
    std::function<std::vector<std::string>(Component& component, const CheckedScene& scene)> run;
};

// Names that an integer field's values go by in scene files, given by a layer that knows them
// (the game names the base library's window ids).
struct FieldNumberNames {
    std::string field;
    NumberNames names;
};

// What scene files know of one component type: its name in the files, how to add one to an object,
// how to read and write its fields (from its field list, see Fields.h; enumerations by their names,
// see EnumNames.h), the operations that a listener bound in a file may call, the names of integer
// fields, and its start-up checks. Filled by RegisterComponent (ComponentRegistration.h).
struct ComponentType {
    using BoundOperation = void (*)(Component&);

    std::string name;
    std::type_index type = typeid(void);
    Component& (*add)(SceneObject& object) = nullptr;
    // Whether a component is of this type or of one derived from it: the field names of a base
    // type hold for its subclasses' files too.
    bool (*isA)(const Component& component) = nullptr;
    // Reads the members of `fields` into the component; unknown members are errors.
    void (*read)(Component& component, const JsonValue& fields,
                 SceneReadContext& context) = nullptr;
    // Writes the fields as members of the open object; with `skipDefaults`, only those that differ
    // from a new component's.
    void (*write)(Component& component, SceneWriteContext& context, bool skipDefaults) = nullptr;
    std::vector<std::pair<std::string, BoundOperation>> operations;
    std::vector<FieldNumberNames> fieldNames;
    // Run on each component of exactly this type (CheckComponents).
    std::vector<ComponentCheck> checks;

    BoundOperation FindOperation(std::string_view operation) const;
    // The name of a bound operation, or empty.
    std::string_view OperationName(BoundOperation operation) const;
    const ComponentCheck* FindCheck(std::string_view check) const;
};

// A component type registered a second time, under a name or a C++ type already taken: a mistake
// of the program, not of a file, so it stops the registration.
class DuplicateComponentType : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The registry of component types by name and by C++ type: the one schema of scene files. It is
// filled once, before the first file is read, by the program's one registration function (the
// game's FillComponentRegistry).
class ComponentTypes {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const Component& component);
    static ComponentType* FindMutable(std::type_index type);
    // Throws DuplicateComponentType, naming the name, when the name or the type is taken already.
    static void Add(ComponentType type);
    static std::vector<std::string> Names();
    // The names the values of `component`'s integer field `field` go by, from its type or a base
    // type of it; null when the field is a plain number.
    static const NumberNames* FieldNames(const Component& component, std::string_view field);
};

}  // namespace Engine
