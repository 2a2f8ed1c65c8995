/*
 * Connects a physics component to its world's simulation by a weak pointer and disconnects it
 * again.
 */
#include "platform/physics/SimulationLink.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

std::shared_ptr<PhysicsSimulation> SimulationLink::Join(World& world) {
    std::shared_ptr<PhysicsSimulation> simulation = world.Service<PhysicsWorld>()._simulation;
    _simulation = simulation;
    return simulation;
}

// The link is cleared before the pointer is returned, so a second call yields null and a component
// is removed once per join.
std::shared_ptr<PhysicsSimulation> SimulationLink::Leave() {
    return std::exchange(_simulation, {}).lock();
}

}  // namespace Engine
