#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A cylinder with a half sphere on each end, lying along one of its object's axes: the usual shape
// of a limb.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("radius", _radius);
        v.Field("height", _height);
        v.Field("direction", _direction);
    }

    CapsuleCollider() = default;

    // Not negative; 0.5 unless set.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // End to end, caps included, not negative; 2 unless set. Below twice the radius the capsule is
    // a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);
    // The local axis: 0 for x, 1 for y (unless set), 2 for z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

    ColliderGeometry Geometry() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Engine
