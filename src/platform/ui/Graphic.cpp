/*
 * Builds and caches the mesh of a graphic and answers pointer hits against its rectangle. Mesh
 * compares the current rectangle with the one last built and calls Rebuild when that or the dirty
 * flag asks for it. Rebuild lets OnPopulateMesh fill a builder, passes it through the active mesh
 * effects in component order, and stores the result.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/IMeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexColor.h"

namespace Engine::UI {

void Graphic::Awake() {
    RectTransform::Of(Owner());
}

// Setting the same colour again leaves the mesh valid, so code may do so every frame without
// causing rebuilds.
void Graphic::SetColor(Engine::Color color) {
    if (color == _color) {
        return;
    }
    _color = color;
    SetVerticesDirty();
}

Handle<RectTransform> Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::CatchesPointerAt(Vector2 screenPoint) const {
    if (!_raycastTarget || !IsActiveAndEnabled()) {
        return false;
    }
    const Handle<RectTransform> rect = GetRectTransform();
    return rect && rect->ContainsScreenPoint(screenPoint);
}

UI::Rect Graphic::CurrentRect() const {
    const Handle<RectTransform> rect = GetRectTransform();
    return rect ? rect->Rect() : UI::Rect{};
}

const UIMesh& Graphic::Mesh() {
    const UI::Rect rect = CurrentRect();
    // The rectangle is compared at each call, so a layout change needs no call to
    // SetVerticesDirty.
    if (_verticesDirty || rect != _builtRect) {
        Rebuild(rect);
    }
    return _mesh;
}

void Graphic::Rebuild(const UI::Rect& rect) {
    // The builder and the snapshot below are kept from one rebuild to the next, so that a
    // graphic that changes every frame (a bar filling, a fade) allocates nothing; a rebuild
    // started from inside another (an effect asking another graphic for its mesh) gets its own.
    struct Scratch {
        MeshBuilder builder;
        std::vector<Handle<Component>> components;
        bool inUse = false;
    };
    // One scratch serves all graphics, so meshes must be built on one thread.
    static Scratch shared;
    Scratch own;
    Scratch& scratch = shared.inUse ? own : shared;
    scratch.inUse = true;
    // Gives the scratch back on every way out, including an exception from an effect. Otherwise
    // later rebuilds would all fall back to their own and allocate.
    struct Release {
        Scratch& scratch;
        ~Release() { scratch.inUse = false; }
    } release{scratch};
    MeshBuilder& builder = scratch.builder;
    // The builder still holds the geometry of the graphic built before.
    builder.Clear();
    OnPopulateMesh(builder, rect);
    // Effects may add or destroy components; walk a snapshot and re-check each one.
    std::vector<Handle<Component>>& components = scratch.components;
    components.clear();
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        components.emplace_back(&Owner().ComponentAt(i));
    }
    for (const Handle<Component>& component : components) {
        auto* effect = dynamic_cast<IMeshEffect*>(component.Get());
        if (effect != nullptr && component->IsActiveAndEnabled()) {
            effect->ModifyMesh(builder);
        }
    }
    builder.FillMesh(_mesh);
    _builtRect = rect;
    _verticesDirty = false;
    ++_meshVersion;
}

bool Graphic::HasActiveMeshEffect() const {
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        const Component& component = Owner().ComponentAt(i);
        if (dynamic_cast<const IMeshEffect*>(&component) != nullptr &&
            component.IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void Graphic::OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect) {
    const Color32 color = ToColor32(_color);
    auto corner = [&](float x, float y, float u, float v) {
        UIVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.color = color;
        vertex.uv0 = {u, v};
        return vertex;
    };
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    // The corners go round the rectangle from its minimum, along y first, with texture coordinates
    // from (0, 0) at the minimum to (1, 1) at the maximum.
    builder.AddQuad({corner(min.x, min.y, 0, 0), corner(min.x, max.y, 0, 1),
                     corner(max.x, max.y, 1, 1), corner(max.x, min.y, 1, 0)});
}

}  // namespace Engine::UI
