#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

namespace Engine::UI {

class RectTransform;

// Something drawn on a canvas: a colour, whether it catches pointer hits, and a mesh over its
// layout rectangle. The mesh is built on demand: when it was marked changed, or its rectangle
// changed since the last build, the next Mesh() fills a MeshBuilder (OnPopulateMesh), lets every
// mesh effect on the object edit it (IMeshEffect), and keeps the result until the next change.
// MeshVersion() goes up at each build, so that a renderer knows when to upload again.
//
// A graphic is drawn, and can be hit, when it is enabled on an active object under a canvas.
class Graphic : public ComponentBaseOf<Graphic> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("color", _color);
        v.Field("raycastTarget", _raycastTarget);
    }

    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color);
    // Laid over the colour while drawing by the control this graphic belongs to (pressed,
    // disabled), so that showing a control's state neither touches Color(), which screens and
    // animations own, nor rebuilds the mesh. White by default.
    Engine::Color StateTint() const { return _stateTint; }
    void SetStateTint(Engine::Color tint) { _stateTint = tint; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool catchesHits) { _raycastTarget = catchesHits; }

    Handle<RectTransform> GetRectTransform() const;
    // Whether a pointer at this screen point lands on this graphic: it catches hits, is active
    // and enabled, and the point is inside its rectangle.
    bool CatchesPointerAt(Vector2 screenPoint) const;

    const UIMesh& Mesh();
    std::uint64_t MeshVersion() const { return _meshVersion; }
    void SetVerticesDirty() { _verticesDirty = true; }
    // Whether an active, enabled mesh effect on the object edits this graphic's mesh.
    bool HasActiveMeshEffect() const;

protected:
    Graphic() = default;

    // Gives the object a layout rectangle if it has none; a derived Awake calls this first.
    void Awake() override;
    // Fills the builder with this graphic's own mesh, in its own space. The base draws one quad
    // over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(MeshBuilder& builder, const UI::Rect& rect);

private:
    UI::Rect CurrentRect() const;
    void Rebuild(const UI::Rect& rect);

    Engine::Color _color = Engine::Color::White();
    bool _raycastTarget = true;
    Engine::Color _stateTint = Engine::Color::White();

    UIMesh _mesh;
    UI::Rect _builtRect;
    bool _verticesDirty = true;
    std::uint64_t _meshVersion = 0;
};

}  // namespace Engine::UI
