/*
 * Walks each root's tree, calls the type's bindAnimator on every component that has one, and
 * gathers the errors into one list. Components of unregistered types are passed over without an
 * error.
 */
#include "platform/scenes/AnimatorBindingCheck.h"

#include <utility>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/scenes/ComponentTypes.h"

namespace Engine {
namespace {

// An object's own components come before its children, so errors follow the tree from the top
// down. Active flags are not looked at.
void BindUnder(const SceneObject& object, std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        const ComponentType* type = ComponentTypes::Find(component);
        if (type == nullptr || type->bindAnimator == nullptr) {
            continue;
        }
        for (std::string& error : type->bindAnimator(component)) {
            errors.push_back(std::move(error));
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        BindUnder(object.ChildAt(i), errors);
    }
}

}  // namespace

std::vector<std::string> CheckAnimatorBindings(const Scene& scene) {
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        BindUnder(scene.RootAt(i), errors);
    }
    return errors;
}

}  // namespace Engine
