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

}  // namespace

CheckedScene::CheckedScene(World& world, const SceneObject* holder, std::string fileName)
    : _world(world), _holder(holder), _fileName(std::move(fileName)) {}

std::string CheckedScene::FileOf(const SceneObject& object) const {
    const SceneObject& top = TopOf(object);
    return &top == _holder ? _fileName : _world.TemplateKey(top);
}

std::string CheckedScene::Where(const SceneObject& object) const {
    return FileOf(object) + ": " + object.PathOfNames(_holder);
}

std::vector<std::string> CheckComponents(const CheckedScene& scene) {
    std::vector<std::string> errors;
    const Scene& templates = scene.GetWorld().Templates();
    for (std::size_t i = 0; i < templates.RootCount(); ++i) {
        CheckUnder(templates.RootAt(i), scene, errors);
    }
    return errors;
}

}  // namespace Engine
