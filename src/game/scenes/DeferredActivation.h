#pragma once

#include "platform/core/Component.h"

// Activates its target in its own start step, so that what the target does in its creation step
// comes after the start steps of every object made before this one. Scene 0 holds the start-up
// component back with it until the localization manager has loaded its table, so that even the
// very first window comes up in the device's language.
class DeferredActivation : public Engine::ComponentOf<DeferredActivation> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("target", target);
    }

    Engine::Handle<Engine::SceneObject> target;

protected:
    void Start() override;
};
