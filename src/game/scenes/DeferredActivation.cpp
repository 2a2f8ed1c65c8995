/*
 * Switches its target object on when it starts; an empty handle leaves it nothing to do.
 */
#include "game/scenes/DeferredActivation.h"

#include "platform/core/SceneObject.h"

void DeferredActivation::Start() {
    if (target) {
        target->SetActive(true);
    }
}
