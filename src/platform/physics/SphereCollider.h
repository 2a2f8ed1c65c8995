/*
 * Adds a ball shape to Collider, which supplies the centre and the joining; under uneven scale the
 * ball stays round, sized by the largest axis.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("radius", _radius);
    }

    SphereCollider() = default;

    // Not negative; 0.5 unless set.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderGeometry Geometry() const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
