#pragma once

#include "base/tools/ui/PageScrollRect.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Gallery {

// Shows a group of world objects only while the pager is on one page: the gallery's physics and
// meshes live in the world, not on the canvas, so they cannot slide with their page.
class PageVisibility : public Engine::ComponentOf<PageVisibility> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("pager", pager);
        v.Field("page", page);
        v.Field("target", target);
    }

    Engine::Handle<BaseModule::Tools::UI::PageScrollRect> pager;
    int page = 0;
    Engine::Handle<Engine::SceneObject> target;

protected:
    void Update() override;
};

}  // namespace Gallery
