/*
 * Supplies a component of this file's own Twin class, and its kind, to code that cannot name the
 * class.
 */
#include "KindTwin.h"

#include "platform/core/SceneObject.h"

namespace Engine {
namespace {

class Twin : public ComponentOf<Twin> {};

}  // namespace

Component& AddTwinFromAnotherFile(SceneObject& object) {
    return object.AddComponent<Twin>();
}

std::uint64_t TwinKindFromAnotherFile() {
    return ComponentKind<Twin>();
}

}  // namespace Engine
