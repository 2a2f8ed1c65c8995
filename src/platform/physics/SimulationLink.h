#pragma once

#include <memory>

namespace Engine {

class PhysicsSimulation;
class World;

// Where a physics component stands in its world's simulation. It is a member of every physics
// component; its copy is always unlinked, so a component copied for Instantiate carries its
// settings but never the simulation's objects, and joins on its own when it wakes.
//
// The link is weak: the world may tear its services down before or after its scenes, and a
// component that outlives the simulation simply has nothing left to leave.
class SimulationLink {
public:
    SimulationLink() = default;
    SimulationLink(const SimulationLink&) noexcept {}
    SimulationLink& operator=(const SimulationLink&) = delete;
    ~SimulationLink() = default;

    // The simulation of `world`'s physics service, made on first use, now remembered.
    std::shared_ptr<PhysicsSimulation> Join(World& world);
    // Forgets the simulation; returns it when it still exists, for the caller to leave it.
    std::shared_ptr<PhysicsSimulation> Leave();
    // The simulation while linked and alive, else null.
    std::shared_ptr<PhysicsSimulation> Get() const { return _simulation.lock(); }

private:
    std::weak_ptr<PhysicsSimulation> _simulation;
};

}  // namespace Engine
