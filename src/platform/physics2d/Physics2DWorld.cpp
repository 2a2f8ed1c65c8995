/*
 * Holds the shared simulation and forwards gravity and fixed steps to it.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include "platform/physics2d/box2d/Simulation2D.h"

namespace Engine {

// Made here and not replaced later, so the methods below use it without a null check.
Physics2DWorld::Physics2DWorld(World& /*world*/) : _simulation(std::make_shared<Simulation2D>()) {}

Physics2DWorld::~Physics2DWorld() = default;

Vector2 Physics2DWorld::Gravity() const {
    return _simulation->Gravity();
}

void Physics2DWorld::SetGravity(Vector2 gravity) {
    _simulation->SetGravity(gravity);
}

void Physics2DWorld::FixedStep(float fixedDeltaTime) {
    _simulation->Step(fixedDeltaTime);
}

}  // namespace Engine
