#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace Engine {

class Component;
class JsonValue;
class SceneObject;
class World;

// What reading one scene file knows as it goes: the file's name and where in it the reader is
// (the object's path of names and the field, "Panel/Title: TextLabel.fontSize"), the errors so
// far, the named colours, and the references to resolve once every object of the file exists.
class SceneReadContext {
public:
    SceneReadContext(World& world, std::string fileName);

    World& GetWorld() const { return _world; }
    const std::string& FileName() const { return _fileName; }

    // Steps into a member or an element for the errors' paths.
    void Push(std::string_view member);
    void Push(std::size_t index);
    // Steps into an object by its name: the path goes on from the object, "Panel/Title: ...".
    void PushObject(std::string_view name);
    // Steps into the component at the element just pushed (components[i]), by its type's name.
    void PushComponent(std::string_view typeName);
    // For a file included by `outer`'s: its objects are named by their whole path, from the
    // including file's objects down, so that the two fighters made of one file are told apart.
    void StartBelowObjectsOf(const SceneReadContext& outer);
    void Pop();
    std::string Path() const;

    // The component whose fields are being read, for a field that tells it more than its value
    // (why a file it names did not load); null between components.
    void SetComponent(Component* component) { _component = component; }
    Component* ComponentBeingRead() const { return _component; }

    // "<file>: <path>: <problem>".
    std::string Describe(std::string_view problem) const;
    void Error(std::string_view problem);
    void TypeError(std::string_view expected, const JsonValue& found);
    // An error at each member of `object` that is not one of `known`.
    void ReportUnknownFields(const JsonValue& object, std::span<const std::string_view> known,
                             std::string_view problem = "unknown field");
    // An error of another file, already naming it.
    void AddError(std::string error) { _errors.push_back(std::move(error)); }
    const std::vector<std::string>& Errors() const { return _errors; }

    // Named colours; a name given again, deeper in an include, overrides.
    void AddColor(std::string name, Color color) { _colors.emplace_back(std::move(name), color); }
    const Color* FindColor(std::string_view name) const;
    std::size_t ColorCount() const { return _colors.size(); }
    void DropColorsAfter(std::size_t count) { _colors.resize(count); }

    // The object that handle paths start from; the file's root, or a scene's roots when null.
    void SetRoot(SceneObject* root) { _root = root; }
    SceneObject* Root() const { return _root; }
    // The object a path names, or nullptr with an error (no such object, or more than one).
    SceneObject* Resolve(std::string_view path);
    // Deferred until every object exists; each runs with the path it was queued at.
    void Later(std::function<void()> resolve);
    void RunDeferred();

private:
    // A member's name, an element's index, an object's name or a component's type.
    struct Step {
        enum class Kind { Member, Element, Object, Component };
        std::string name;
        std::size_t index = 0;
        Kind kind = Kind::Member;
    };

    World& _world;
    std::string _fileName;
    std::vector<Step> _path;
    std::vector<std::string> _errors;
    std::vector<std::pair<std::string, Color>> _colors;
    SceneObject* _root = nullptr;
    Component* _component = nullptr;
    std::vector<std::pair<std::vector<Step>, std::function<void()>>> _deferred;
};

}  // namespace Engine
