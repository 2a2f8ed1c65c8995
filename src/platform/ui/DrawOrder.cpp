/*
 * Lists the canvases and graphics to draw, bottom first. Canvases come from the CanvasRegistry
 * service, are filtered down to live root canvases and then sorted; graphics come from a recursive
 * walk below one canvas. The overloads that return a list wrap those that fill one, which clear
 * the caller's list first.
 */
#include "platform/ui/DrawOrder.h"

#include <utility>

#include "platform/core/TreeOrder.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

namespace {

void CollectGraphics(const SceneObject& object, bool isRoot, std::vector<Handle<Graphic>>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    // The root's own canvas was already checked by GraphicsInDrawOrder. Below it, a disabled
    // canvas cuts off its whole subtree, not just its own object.
    if (!isRoot) {
        if (Handle<Canvas> nested = object.GetComponent<Canvas>(); nested && !nested->Enabled()) {
            return;
        }
    }
    // An object's own graphics go in before the recursion into its children, so children end up on
    // top.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = ComponentCast<Graphic>(&object.ComponentAt(i));
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            out.emplace_back(graphic);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectGraphics(object.ChildAt(i), false, out);
    }
}

// Objects outside the active scene rank 1, so at equal sorting order their canvases are drawn over
// those of the active scene.
int SceneRank(World& world, const SceneObject& object) {
    return object.GetScene() == &world.ActiveScene() ? 0 : 1;
}

// Whether `a` comes before `b` walking the scenes depth first (the loaded scene before the one
// kept across loads, an object before its children, children in order), without listing them.
bool ComesFirst(World& world, const SceneObject& a, const SceneObject& b) {
    if (const int rankA = SceneRank(world, a), rankB = SceneRank(world, b); rankA != rankB) {
        return rankA < rankB;
    }
    return ComesBeforeInTree(a, b);
}

}  // namespace

void CanvasesInDrawOrder(World& world, std::vector<Handle<Canvas>>& out) {
    out.clear();
    for (const Handle<Canvas>& canvas : world.Service<CanvasRegistry>().Enabled()) {
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            out.push_back(canvas);
        }
    }
    // By insertion: a handful of canvases, and no buffer to allocate.
    auto before = [&world](const Canvas& a, const Canvas& b) {
        if (a.SortingOrder() != b.SortingOrder()) {
            return a.SortingOrder() < b.SortingOrder();
        }
        return ComesFirst(world, a.Owner(), b.Owner());
    };
    // Sorting orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. Dereferencing is allowed here
    // because empty handles were left out above.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(*out[j], *out[j - 1]); --j) {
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
