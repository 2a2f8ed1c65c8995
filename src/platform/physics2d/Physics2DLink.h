#pragma once

#include <memory>

#include "platform/core/ObjectId.h"

namespace Engine {

class Simulation2D;
class World;

// Where a 2D physics component stands in its world's simulation. A copy is always unlinked, so a
// component copied for Instantiate carries its settings but never the simulation's bodies.
//
// The link is weak, and remembers the scene object it joined for, so that leaving never needs
// the object itself, and a component that outlives the simulation has nothing left to leave.
class Physics2DLink {
public:
    Physics2DLink() = default;
    Physics2DLink(const Physics2DLink&) noexcept {}
    Physics2DLink& operator=(const Physics2DLink&) = delete;
    ~Physics2DLink() = default;

    // The simulation of `world`'s 2D physics service, made on first use, now remembered.
    std::shared_ptr<Simulation2D> Join(World& world, ObjectId object);
    // Forgets the simulation; returns it while it still exists, for the caller to leave it.
    std::shared_ptr<Simulation2D> Leave();
    std::shared_ptr<Simulation2D> Get() const { return _simulation.lock(); }
    ObjectId Object() const { return _object; }

private:
    std::weak_ptr<Simulation2D> _simulation;
    ObjectId _object{};
};

}  // namespace Engine
