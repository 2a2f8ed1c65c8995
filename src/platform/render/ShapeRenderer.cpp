/*
 * Limits a shape's dimensions as they are set and works out its local box, which Renderer::Bounds
 * then carries into world space. The box is computed from the current fields at each call, so
 * setters have nothing to refresh.
 */
#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

void ShapeRenderer::SetSize(Vector3 size) {
    _size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f), std::max(size.z, 0.0f)};
}

void ShapeRenderer::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
}

void ShapeRenderer::SetHeight(float height) {
    _height = std::max(height, 0.0f);
}

void ShapeRenderer::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("ShapeRenderer \"" + Name() + "\": direction " + std::to_string(axis) +
                   " is not an axis (0 x, 1 y, 2 z)");
        return;
    }
    _direction = axis;
}

float ShapeRenderer::CapsuleHalfLength() const {
    // The height includes both caps: height 2 and radius 0.5 leave 1 - 0.5 = 0.5. Below two radii
    // the result is held at 0, and the capsule measures as a sphere.
    return std::max(_height * 0.5f - _radius, 0.0f);
}

std::optional<Engine::Bounds> ShapeRenderer::LocalBounds() const {
    Vector3 extents;
    switch (_shape) {
        case ShapeType::Box:
            extents = _size * 0.5f;
            break;
        case ShapeType::Sphere:
            extents = {_radius, _radius, _radius};
            break;
        case ShapeType::Capsule: {
            extents = {_radius, _radius, _radius};
            // With height 2 and radius 0.5 this is 0.5 + 0.5 = 1, half the height; only the extent
            // on the capsule's axis is replaced by it.
            const float along = _radius + CapsuleHalfLength();
            (_direction == 0 ? extents.x : _direction == 1 ? extents.y : extents.z) = along;
            break;
        }
        case ShapeType::Quad:
        case ShapeType::Disc: {
            const Vector3 flat = _shape == ShapeType::Quad
                                     ? Vector3{_size.x * 0.5f, _size.y * 0.5f, 0.0f}
                                     : Vector3{_radius, _radius, 0.0f};
            if (_facesCamera) {
                // It turns with the camera, so any orientation is possible: the box holds the
                // sphere it can turn in.
                const float reach = _shape == ShapeType::Quad ? flat.Magnitude() : _radius;
                // A 3 by 4 quad has half sides 1.5 and 2, so its corners reach 2.5 from the
                // middle, and that becomes the extent on all three axes.
                extents = {reach, reach, reach};
            } else {
                extents = flat;
            }
            break;
        }
    }
    // Extents are half lengths measured from the centre, which is why the sizes above are halved
    // while radii are used whole.
    return Engine::Bounds{_center, extents};
}

}  // namespace Engine
