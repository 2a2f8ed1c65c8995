#include "platform/scenes/SceneWriteContext.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

std::string PathBelow(const SceneObject& target, const SceneObject* root) {
    std::string path;
    for (const SceneObject* at = &target; at != nullptr && at != root; at = at->ParentObject()) {
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    return path;
}

}  // namespace

void SceneWriteContext::WriteReference(const SceneObject* target) {
    if (target == nullptr) {
        _text.Null();
        return;
    }
    if (target == _root) {
        _text.String(".");
        return;
    }
    const SceneObject* top = target;
    while (top->ParentObject() != nullptr) {
        top = top->ParentObject();
    }
    if (top != _root) {
        if (const std::string key = _world.TemplateKey(*top); !key.empty()) {
            _text.BeginObject();
            _text.Name("file");
            _text.String(key);
            if (top != target) {
                _text.Name("path");
                _text.String(PathBelow(*target, top));
            }
            _text.EndObject();
            return;
        }
    }
    if (_root != nullptr && target->IsDescendantOf(*_root)) {
        _text.String(PathBelow(*target, _root));
        return;
    }
    _text.String(PathBelow(*target, nullptr));
}

}  // namespace Engine
