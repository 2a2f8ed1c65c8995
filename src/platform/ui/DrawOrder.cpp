#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

namespace {

void CollectGraphics(const SceneObject& object, bool isRoot, std::vector<Handle<Graphic>>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (!isRoot) {
        if (Handle<Canvas> nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) {
            return;
        }
    }
    for (const Handle<Graphic>& graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectGraphics(object.ChildAt(i), false, out);
    }
}

}  // namespace

std::vector<Handle<Canvas>> CanvasesInDrawOrder(World& world) {
    std::vector<Handle<Canvas>> canvases;
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            for (const Handle<Canvas>& canvas :
                 scene->RootAt(i).GetComponentsInChildren<Canvas>(false)) {
                if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
                    canvases.push_back(canvas);
                }
            }
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    return canvases;
}

std::vector<Handle<Graphic>> GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Handle<Graphic>> graphics;
    if (canvas.IsActiveAndEnabled()) {
        CollectGraphics(canvas.Owner(), true, graphics);
    }
    return graphics;
}

}  // namespace Engine::UI
