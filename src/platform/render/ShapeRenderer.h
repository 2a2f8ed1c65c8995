#pragma once

#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Engine {

enum class ShapeType { Box, Sphere, Capsule, Quad, Disc };
constexpr auto EnumNamesOf(ShapeType) {
    return Engine::EnumTable<ShapeType, 5>{"ShapeType",
                                           {{{ShapeType::Box, "Box"},
                                             {ShapeType::Sphere, "Sphere"},
                                             {ShapeType::Capsule, "Capsule"},
                                             {ShapeType::Quad, "Quad"},
                                             {ShapeType::Disc, "Disc"}}}};
}

// Draws one simple solid of its scene object in a single colour: what the world is built of when
// nobody has modelled it. Sizes are in the object's own space and its Transform places, turns and
// scales them, so that a shape can sit beside a collider of the same dimensions.
//
// - Box: Size() is the edge lengths.
// - Sphere: Radius().
// - Capsule: Radius() and Height() (end to end, caps included, at least two radii), lying along
//   Direction() (0 x, 1 y, 2 z), as a capsule collider does.
// - Quad: a Size().x by Size().y rectangle in the object's XY plane.
// - Disc: a circle of Radius() in the object's XY plane.
// Quads and discs turn to face the camera instead when FacesCamera() is set (icons, labels in the
// world); they are seen from both sides.
//
// Surfaces are drawn from back to front within a sorting order, and a higher SortingOrder() is
// drawn over a lower one whatever the depth: a flat decal stays over the floor it lies on and an
// icon stays over the fighter it belongs to. Lit shapes are shaded by their facing; unlit ones
// show their colour as it is (backdrops, icons).
class ShapeRenderer : public ComponentOf<ShapeRenderer, Renderer> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("shape", _shape);
        v.Field("size", _size);
        v.Field("radius", _radius);
        v.Field("height", _height);
        v.Field("direction", _direction);
        v.Field("center", _center);
        v.Field("color", _color);
        v.Field("sortingOrder", _sortingOrder);
        v.Field("facesCamera", _facesCamera);
        v.Field("lit", _lit);
    }

    ShapeRenderer() = default;

    ShapeType Shape() const { return _shape; }
    void SetShape(ShapeType shape) { _shape = shape; }

    Vector3 Size() const { return _size; }
    // Negative lengths are taken as 0.
    void SetSize(Vector3 size);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Outside 0..2 is logged as an error and ignored.
    void SetDirection(int axis);

    // Where the shape's middle is in the object's own space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }

    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    bool FacesCamera() const { return _facesCamera; }
    void SetFacesCamera(bool faces) { _facesCamera = faces; }
    bool Lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }

    // Half the length of the straight part between a capsule's caps.
    float CapsuleHalfLength() const;

protected:
    std::optional<Engine::Bounds> LocalBounds() const override;

private:
    ShapeType _shape = ShapeType::Box;
    Vector3 _size = Vector3::One();
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
    Vector3 _center;
    Engine::Color _color = Engine::Color::White();
    int _sortingOrder = 0;
    bool _facesCamera = false;
    bool _lit = true;
};

}  // namespace Engine
