#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box aligned with its object's axes.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("size", _size);
    }

    BoxCollider() = default;

    // Full edge lengths, none negative; (1, 1, 1) unless set.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

    ColliderGeometry Geometry() const override;

private:
    Vector3 _size = Vector3::One();
};

}  // namespace Engine
