/*
 * Owns the simulation that the physics components join, and passes gravity and the fixed step on
 * to it.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/bullet/PhysicsSimulation.h"

namespace Engine {

PhysicsWorld::PhysicsWorld(World& /*world*/) : _simulation(std::make_shared<PhysicsSimulation>()) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
    return _simulation->Gravity();
}

// One component that is NaN or infinite refuses the whole vector. The check is written out here
// because the SettingCheck functions need a Component to name in the error.
void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z)) {
        _simulation->SetGravity(gravity);
    } else {
        Log::Error("PhysicsWorld gravity must be finite; the old value is kept");
    }
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    _simulation->Step(fixedDeltaTime);
}

}  // namespace Engine
