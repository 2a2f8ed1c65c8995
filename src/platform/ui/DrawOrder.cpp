#include "platform/ui/DrawOrder.h"

#include <utility>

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
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            out.emplace_back(graphic);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectGraphics(object.ChildAt(i), false, out);
    }
}

// Depth first, as GetComponentsInChildren walks, skipping what is switched off.
void CollectRootCanvases(const SceneObject& object, std::vector<Handle<Canvas>>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* canvas = dynamic_cast<Canvas*>(&object.ComponentAt(i));
            canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            out.emplace_back(canvas);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectRootCanvases(object.ChildAt(i), out);
    }
}

}  // namespace

void CanvasesInDrawOrder(World& world, std::vector<Handle<Canvas>>& out) {
    out.clear();
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            CollectRootCanvases(scene->RootAt(i), out);
        }
    }
    // A stable sort by insertion: a handful of canvases, and no buffer to allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j]->SortingOrder() < out[j - 1]->SortingOrder(); --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}

void GraphicsInDrawOrder(const Canvas& canvas, std::vector<Handle<Graphic>>& out) {
    out.clear();
    if (canvas.IsActiveAndEnabled()) {
        CollectGraphics(canvas.Owner(), true, out);
    }
}

std::vector<Handle<Canvas>> CanvasesInDrawOrder(World& world) {
    std::vector<Handle<Canvas>> canvases;
    CanvasesInDrawOrder(world, canvases);
    return canvases;
}

std::vector<Handle<Graphic>> GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Handle<Graphic>> graphics;
    GraphicsInDrawOrder(canvas, graphics);
    return graphics;
}

}  // namespace Engine::UI
