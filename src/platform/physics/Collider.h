#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/SimulationLink.h"

namespace Engine {

// A shape for the physics simulation. On an object with a Rigidbody it is part of that body; on
// its own it is static scenery (the ring floor) that follows its object if the object is moved.
// The object's scale at the time the collider joins scales the shape.
class Collider : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("center", _center);
    }

    ~Collider() override;

    // Offset of the shape in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);

    virtual ColliderGeometry Geometry() const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    // A setting that changes the shape: the body is rebuilt at the next step.
    void ShapeChanged();

private:
    void LeaveSimulation();

    Vector3 _center;
    SimulationLink _link;
};

}  // namespace Engine
