/*
 * Finds the graphic beside an effect and passes rebuild requests to it; without a graphic, a
 * request does nothing.
 */
#include "platform/ui/MeshEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

Handle<Graphic> MeshEffect::TargetGraphic() const {
    return GetComponent<Graphic>();
}

void MeshEffect::SetVerticesDirty() const {
    if (Handle<Graphic> graphic = TargetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace Engine::UI
