#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IMeshEffect.h"

namespace Engine::UI {

class Graphic;

// A convenient base for mesh effects: it rebuilds the graphic when the effect is switched on or
// off, and gives effects a way to ask for a rebuild when their settings change. A derived class
// that overrides OnEnable or OnDisable calls these.
class MeshEffect : public Component, public IMeshEffect {
public:
    // The graphic on the same object, or an empty handle.
    Handle<Graphic> TargetGraphic() const;

protected:
    MeshEffect() = default;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    // Marks the graphic's mesh as changed, so that it is built (and this effect run) again.
    void SetVerticesDirty() const;
};

}  // namespace Engine::UI
