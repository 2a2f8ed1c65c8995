/*
 * Writes a reference as the text that names its target, trying the special cases first and falling
 * back to the path from the topmost object.
 */
#include "platform/scenes/SceneWriteContext.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {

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
    // The template being written can have a key too; leaving its own root out of this test keeps
    // references inside it as plain paths instead of file objects.
    if (top != _root) {
        if (const std::string key = _world.TemplateKey(*top); !key.empty()) {
            _text.BeginObject();
            _text.Name("file");
            _text.String(key);
            if (top != target) {
                _text.Name("path");
                _text.String(target->PathOfNames(top));
            }
            _text.EndObject();
            return;
        }
    }
    if (_root != nullptr && target->IsDescendantOf(*_root)) {
        _text.String(target->PathOfNames(_root));
        return;
    }
    _text.String(target->PathOfNames());
}

}  // namespace Engine
