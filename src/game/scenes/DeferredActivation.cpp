#include "game/scenes/DeferredActivation.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"

void DeferredActivation::Start() {
    if (target) {
        target->SetActive(true);
    }
}

void DeferredActivation::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(target);
}
