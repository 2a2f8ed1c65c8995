#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Gallery {

// Keeps a group of world objects switched on only while their page shows: at least a whole pixel
// of it within whatever cuts it (the pager's view). The gallery's physics and meshes stand on
// their pages (RectAnchor) and slide with them, so a page that slides into view brings its
// objects along; a page out of view stops their work.
class PageVisibility : public Engine::ComponentOf<PageVisibility> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("page", page);
        v.Field("target", target);
    }

    Engine::Handle<Engine::UI::RectTransform> page;
    Engine::Handle<Engine::SceneObject> target;

protected:
    void Update() override;
};

}  // namespace Gallery
