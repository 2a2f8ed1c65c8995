/*
 * Words the problems found when a component's needs are held against a scene that was read but not
 * run. Missing partners and faulty fields go through Fail, which puts the file and object path in
 * front, and FailAt first adds the component type and field name. The messages pile up in _errors
 * until the caller takes them.
 */
#include "platform/scenes/NeedsCheck.h"

#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/core/TypeName.h"
#include "platform/scenes/ComponentTypes.h"

namespace Engine {

NeedChecker::NeedChecker(const Component& component, const CheckedScene& scene)
    : _component(component), _scene(scene) {}

std::string NeedChecker::NameOf(const std::type_info& type) {
    const ComponentType* registered = ComponentTypes::FindMutable(std::type_index(type));
    return registered != nullptr ? registered->name : ReadableTypeName(type);
}

std::string NeedChecker::TypeName() const {
    // typeid of a reference to a polymorphic object gives its actual class, so the message names
    // the derived component.
    return NameOf(typeid(_component));
}

std::string NeedChecker::WithArticle(const std::string& name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

void NeedChecker::MissingInScene(const std::type_info& type, const char* state) {
    const std::string scene = _scene.SceneFile();
    Fail(TypeName() + " needs " + WithArticle(NameOf(type)) + " " + state + "in the scene, and " +
         (scene.empty() ? std::string("there is none") : scene + " has none"));
}

void NeedChecker::Fail(const std::string& problem) {
    _errors.push_back(_scene.Where(_component.Owner()) + ": " + problem);
}

void NeedChecker::FailAt(const char* field, const std::string& problem) {
    std::string name = TypeName() + ".";
    // The records run from outermost to innermost and each ends in its own dot, so
    // "attackZones[1]." and a field x give Type.attackZones[1].x.
    for (const std::string& record : _fields) {
        name += record;
    }
    Fail(name + field + ": " + problem);
}

void NeedChecker::Playing(const char* field, const Handle<Animator>& animator) {
    if (!animator) {
        // A null field means that the animator is looked for on the object itself, so there is no
        // field to blame.
        if (field != nullptr) {
            FailAt(field, "not set");
        } else {
            Fail(TypeName() + " needs an Animator on its object");
        }
        return;
    }
    if (animator->Controller()) {
        return;
    }
    // Why the file's machine did not load says already which file named it, and where.
    if (!animator->ControllerProblem().empty()) {
        _errors.push_back(animator->ControllerProblem());
        return;
    }
    // The problem is placed at the animator's object, where the controller has to be set, and the
    // component that needs it is named in the text.
    _errors.push_back(_scene.Where(animator->Owner()) + ": Animator.controller: not set, and " +
                      TypeName() + " on " + Quoted(_component.Name()) + " needs a machine to play");
}

}  // namespace Engine
