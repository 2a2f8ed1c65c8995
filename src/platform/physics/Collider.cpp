/*
 * Registers a collider with its world's simulation and reports shape changes to it through the
 * weak link.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/SettingCheck.h"
#include "platform/physics/bullet/PhysicsSimulation.h"

namespace Engine {

// Does nothing if OnDisable has already left. The derived part is gone by now, so RemoveCollider
// must not call the pure virtual Geometry() when reached from here.
Collider::~Collider() {
    LeaveSimulation();
}

void Collider::SetCenter(Vector3 center) {
    if (SettingCheck::Finite(*this, "Collider center", center)) {
        _center = center;
        ShapeChanged();
    }
}

void Collider::OnEnable() {
    _link.Join(GetWorld())->AddCollider(*this);
}

void Collider::OnDisable() {
    LeaveSimulation();
}

void Collider::ShapeChanged() {
    if (auto simulation = _link.Get()) {
        simulation->ColliderChanged(*this);
    }
}

void Collider::LeaveSimulation() {
    if (auto simulation = _link.Leave()) {
        simulation->RemoveCollider(*this);
    }
}

}  // namespace Engine
