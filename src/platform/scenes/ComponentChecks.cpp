/*
 * Runs the registered checks over every template tree and answers the questions those checks ask
 * about the scene. CheckComponents walks the trees and passes the CheckedScene to each check,
 * which can use it to name an object's file and path or to look for a partner component. The walk
 * that runs checks visits switched-off objects, while the search for partners leaves them out.
 */
#include "platform/scenes/ComponentChecks.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scenes/ComponentTypes.h"

namespace Engine {
namespace {

const SceneObject& TopOf(const SceneObject& object) {
    const SceneObject* top = &object;
    while (top->ParentObject() != nullptr) {
        top = top->ParentObject();
    }
    return *top;
}

// Finds a type by the component's exact class, so checks registered for a base class do not run on
// a subclass. Within one component, errors keep the order in which its checks were registered.
void CheckUnder(const SceneObject& object, const CheckedScene& scene,
                std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        const ComponentType* type = ComponentTypes::Find(component);
        if (type == nullptr) {
            continue;
        }
        for (const ComponentCheck& check : type->checks) {
            for (std::string& error : check.run(component, scene)) {
                errors.push_back(std::move(error));
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CheckUnder(object.ChildAt(i), scene, errors);
    }
}

// The first component that `accept` takes on the object or one of its children switched on, depth
// first; the object's own flag is its caller's to judge.
Component* FirstUnder(const SceneObject& object,
                      const std::function<bool(const Component&)>& accept) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (accept(object.ComponentAt(i))) {
            return &object.ComponentAt(i);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // Skipping the child drops its whole subtree, even objects below it that are switched on
        // themselves.
        if (!object.ChildAt(i).ActiveSelf()) {
            continue;
        }
        if (Component* found = FirstUnder(object.ChildAt(i), accept)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

CheckedScene::CheckedScene(World& world, const SceneObject* holder, std::string fileName,
                           std::map<const SceneObject*, std::string> objectFiles)
    : _world(world),
      _holder(holder),
      _fileName(std::move(fileName)),
      _objectFiles(std::move(objectFiles)) {}

// The map is asked first because an included object can have the holder as its top, which would
// give the scene file's name instead. It is looked up by the object itself, not by its ancestors.
// Without a holder the comparison never matches, so the name is then the template's key.
std::string CheckedScene::FileOf(const SceneObject& object) const {
    if (const auto found = _objectFiles.find(&object); found != _objectFiles.end()) {
        return found->second;
    }
    const SceneObject& top = TopOf(object);
    return &top == _holder ? _fileName : _world.TemplateKey(top);
}

std::string CheckedScene::Where(const SceneObject& object) const {
    return FileOf(object) + ": " + PathOf(object);
}

std::string CheckedScene::PathOf(const SceneObject& object) const {
    return object.PathOfNames(_holder);
}

bool CheckedScene::SceneHolds(const std::function<bool(const Component&)>& accept) const {
    return SceneFirst(accept) != nullptr;
}

Component* CheckedScene::SceneFirst(const std::function<bool(const Component&)>& accept) const {
    // The holder and the templates' roots are kept switched off, as templates are; what they
    // hold stands for a scene's roots.
    if (_holder != nullptr) {
        // With a holder the search ends here: a match in another template does not count as part
        // of the scene.
        return FirstUnder(*_holder, accept);
    }
    const Scene& templates = _world.Templates();
    for (std::size_t i = 0; i < templates.RootCount(); ++i) {
        if (Component* found = FirstUnder(templates.RootAt(i), accept)) {
            return found;
        }
    }
    return nullptr;
}

// Starts from the templates' roots whether or not there is a holder, so files that the scene only
// names are checked too.
std::vector<std::string> CheckComponents(const CheckedScene& scene) {
    std::vector<std::string> errors;
    const Scene& templates = scene.GetWorld().Templates();
    for (std::size_t i = 0; i < templates.RootCount(); ++i) {
        CheckUnder(templates.RootAt(i), scene, errors);
    }
    return errors;
}

}  // namespace Engine
