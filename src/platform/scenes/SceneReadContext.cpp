/*
 * Tracks where in a scene file the reader stands as a stack of steps, and turns that stack into
 * the location part of each error message. Pushes and pops must balance, since Describe builds its
 * path from whatever is on the stack at that moment. References wait in a queue through Later,
 * each with a copy of the stack, and RunDeferred puts that copy back before running it, so that a
 * failing Resolve reports the field that held the reference.
 */
#include "platform/scenes/SceneReadContext.h"

#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/JsonFieldChecks.h"
#include "platform/resources/JsonFieldPath.h"
#include "platform/resources/JsonValue.h"

namespace Engine {

SceneReadContext::SceneReadContext(World& world, std::string fileName)
    : _world(world), _fileName(std::move(fileName)) {}

void SceneReadContext::Push(std::string_view member) {
    _path.push_back({std::string(member)});
}

void SceneReadContext::Push(std::size_t index) {
    _path.push_back({{}, index, Step::Kind::Element});
}

void SceneReadContext::PushObject(std::string_view name) {
    _path.push_back({std::string(name), 0, Step::Kind::Object});
}

void SceneReadContext::PushComponent(std::string_view typeName) {
    _path.push_back({std::string(typeName), 0, Step::Kind::Component});
}

// The member and element steps of the outer file are left out, so that an error at the top level
// of the included file shows the object names and no field of the outer file.
void SceneReadContext::StartBelowObjectsOf(const SceneReadContext& outer) {
    for (const Step& step : outer._path) {
        if (step.kind == Step::Kind::Object) {
            _path.push_back(step);
        }
    }
}

void SceneReadContext::Pop() {
    _path.pop_back();
}

std::string SceneReadContext::Path() const {
    // The steps after the innermost object, a component standing for its place in the list.
    std::string names;
    std::vector<const Step*> field;
    for (const Step& step : _path) {
        if (step.kind == Step::Kind::Object) {
            names = names.empty() ? step.name : names + "/" + step.name;
            // An object's name replaces the steps that led to it, so "children" and the index do
            // not show.
            field.clear();
            continue;
        }
        // With components, 0, TextLabel and fontSize on the stack, the first two are dropped here,
        // which gives "TextLabel.fontSize" without the list and index in front.
        if (step.kind == Step::Kind::Component && field.size() >= 2) {
            field.resize(field.size() - 2);
        }
        field.push_back(&step);
    }
    std::string path;
    for (const Step* step : field) {
        path = step->kind == Step::Kind::Element ? ElementPath(path, step->index)
                                                 : MemberPath(path, step->name);
    }
    if (names.empty() || path.empty()) {
        return names.empty() ? path : names;
    }
    return names + ": " + path;
}

std::string SceneReadContext::Describe(std::string_view problem) const {
    const std::string path = Path();
    return _fileName + ": " + (path.empty() ? std::string() : path + ": ") + std::string(problem);
}

void SceneReadContext::Error(std::string_view problem) {
    _errors.push_back(Describe(problem));
}

void SceneReadContext::TypeError(std::string_view expected, const JsonValue& found) {
    Error("expected " + std::string(expected) + ", found " + std::string(found.KindName()));
}

void SceneReadContext::ReportUnknownFields(const JsonValue& object,
                                           std::span<const std::string_view> known,
                                           std::string_view problem) {
    ForEachUnknownMember(object, known, [&](const std::string& name) {
        Push(name);
        Error(problem);
        Pop();
    });
}

const Color* SceneReadContext::FindColor(std::string_view name) const {
    // Searched from the newest entry back, so that a later colour hides an earlier one of the same
    // name until DropColorsAfter cuts it off. The result points into the vector, and adding a
    // colour may invalidate it.
    for (std::size_t i = _colors.size(); i-- > 0;) {
        if (_colors[i].first == name) {
            return &_colors[i].second;
        }
    }
    return nullptr;
}

namespace {

// The children of `parent` (or the scene's roots) named `name`.
std::vector<SceneObject*> Named(World& world, SceneObject* parent, std::string_view name) {
    std::vector<SceneObject*> found;
    if (parent != nullptr) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->ChildAt(i).Name() == name) {
                found.push_back(&parent->ChildAt(i));
            }
        }
        return found;
    }
    Scene& scene = world.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (scene.RootAt(i).Name() == name) {
            found.push_back(&scene.RootAt(i));
        }
    }
    return found;
}

}  // namespace

SceneObject* SceneReadContext::Resolve(std::string_view path) {
    if (path == ".") {
        if (_root == nullptr) {
            Error("'.' names the file's root, and a scene has none");
        }
        return _root;
    }
    // With a null root the first step is looked up among the scene's roots: "Panel/Title" finds
    // Panel there, then Title among Panel's children.
    SceneObject* at = _root;
    std::string_view rest = path;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        const std::vector<SceneObject*> found = Named(_world, at, step);
        // Siblings may share a name, so each step must match exactly one object. An empty step, as
        // after a trailing slash, looks for an object with an empty name.
        if (found.size() != 1) {
            Error("'" + std::string(path) + "' names " +
                  (found.empty() ? "no object" : "more than one object") + " of the file");
            return nullptr;
        }
        at = found.front();
        if (slash == std::string_view::npos) {
            return at;
        }
        rest = rest.substr(slash + 1);
    }
}

void SceneReadContext::Later(std::function<void()> resolve) {
    _deferred.emplace_back(_path, std::move(resolve));
}

void SceneReadContext::RunDeferred() {
    const std::vector<Step> path = std::move(_path);
    // A deferred step may queue more (a handle inside a list); run until none is left.
    for (std::size_t i = 0; i < _deferred.size(); ++i) {
        _path = _deferred[i].first;
        // Moved out of the queue first: a step that calls Later can make the vector reallocate,
        // which would destroy the stored function while it runs.
        auto resolve = std::move(_deferred[i].second);
        resolve();
    }
    _deferred.clear();
    _path = path;
}

}  // namespace Engine
