#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/QuotedText.h"
#include "platform/core/SceneNeeds.h"
#include "platform/scenes/ComponentChecks.h"

namespace Engine {

// The start-up check's side of a Needs declaration (SceneNeeds.h): whether the scene read but
// never run holds what the component will look for when it wakes. Each problem names the file,
// the object by its path of names and the component's type, and the field where one is at fault:
// "scenes/game_window.json: GameWindow: GameWindow needs a GameController in the scene, and
// scenes/main.json has none".
class NeedChecker {
public:
    NeedChecker(const Component& component, const CheckedScene& scene);

    template <class T>
    void InScene(Handle<T>& /*found*/) {
        if (!_scene.SceneHolds(
                [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })) {
            MissingInScene(typeid(T));
        }
    }
    template <class T>
    void InScene(Present<T> /*partner*/) {
        if (!_scene.SceneHolds([](const Component& c) {
                return dynamic_cast<const T*>(&c) != nullptr && c.Enabled();
            })) {
            MissingInScene(typeid(T), "switched on ");
        }
    }
    template <class T>
    void InParents(Handle<T>& /*found*/) {
        if (!_component.GetComponentInParent<T>()) {
            Fail(TypeName() + " needs " + WithArticle(NameOf(typeid(T))) +
                 " on its object or above it");
        }
    }
    template <class T>
    void Below(const char* field, const Handle<SceneObject>& object, Handle<T>& /*found*/) {
        if (!object) {
            FailAt(field, "not set");
        } else if (!object->GetComponentInChildren<T>()) {
            FailAt(field,
                   "no " + NameOf(typeid(T)) + " on or below " + Quoted(_scene.PathOf(*object)));
        }
    }
    template <class T>
    void Set(const char* field, const T& value) {
        if (!value) {
            FailAt(field, "not set");
        }
    }
    template <class R>
    void Record(const char* field, R& record) {
        _fields.push_back(std::string(field) + ".");
        record.Needs(*this);
        _fields.pop_back();
    }
    template <class R>
    void Records(const char* field, std::vector<R>& records) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            _fields.push_back(std::string(field) + "[" + std::to_string(i) + "].");
            records[i].Needs(*this);
            _fields.pop_back();
        }
    }
    void Playing(const char* field, const Handle<Animator>& animator);

    std::vector<std::string> TakeErrors() { return std::move(_errors); }

private:
    // The registered name of a component type ("GameController"), or the source's name of one
    // that is not registered.
    static std::string NameOf(const std::type_info& type);
    std::string TypeName() const;
    // "an EventSystem", "a GameController".
    static std::string WithArticle(const std::string& name);
    // `state`: what the partner must be besides there ("switched on "), or "".
    void MissingInScene(const std::type_info& type, const char* state = "");
    // "<file>: <path>: <problem>".
    void Fail(const std::string& problem);
    // "<file>: <path>: <Type>.<records>.<field>: <problem>".
    void FailAt(const char* field, const std::string& problem);

    const Component& _component;
    const CheckedScene& _scene;
    // The records being walked, each as its part of a field's name ("attackZones[1].").
    std::vector<std::string> _fields;
    std::vector<std::string> _errors;
};

// The start-up check of a component that declares Needs.
template <DeclaresNeeds T>
std::vector<std::string> CheckNeeds(T& component, const CheckedScene& scene) {
    NeedChecker checker(component, scene);
    component.template Needs<NeedChecker>(checker);
    return checker.TakeErrors();
}

}  // namespace Engine
