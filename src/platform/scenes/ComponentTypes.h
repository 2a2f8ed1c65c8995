#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class JsonValue;
class SceneObject;
class SceneReadContext;
class SceneWriteContext;

// What scene files know of one component type: its name in the files, how to add one to an object,
// how to read and write its fields (from its field list, see Fields.h), and the operations that a
// listener bound in a file may call. Filled by RegisterComponent (ComponentRegistration.h).
struct ComponentType {
    using BoundOperation = void (*)(Component&);

    std::string name;
    std::type_index type = typeid(void);
    Component& (*add)(SceneObject& object) = nullptr;
    // Reads the members of `fields` into the component; unknown members are errors.
    void (*read)(Component& component, const JsonValue& fields,
                 SceneReadContext& context) = nullptr;
    // Writes the fields as members of the open object; with `skipDefaults`, only those that differ
    // from a new component's.
    void (*write)(Component& component, SceneWriteContext& context, bool skipDefaults) = nullptr;
    std::vector<std::pair<std::string, BoundOperation>> operations;
    // For a type that binds names to its animator (a BindAnimator, see AnimatorBinder.h): binds
    // them and answers the errors, for the start-up check of a scene that never runs. Null for
    // the others.
    std::vector<std::string> (*bindAnimator)(Component& component) = nullptr;

    BoundOperation FindOperation(std::string_view operation) const;
    // The name of a bound operation, or empty.
    std::string_view OperationName(BoundOperation operation) const;
};

// The registry of component types by name and by C++ type.
class ComponentTypes {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const Component& component);
    static ComponentType* FindMutable(std::type_index type);
    // False (and nothing added) when the name or the type is taken already.
    static bool Add(ComponentType type);
    static std::vector<std::string> Names();
};

}  // namespace Engine
