#pragma once

#include <memory>

#include "platform/core/WorldService.h"
#include "platform/math/Vector3.h"

namespace Engine {

class PhysicsSimulation;
class World;

// The 3D physics of one world: rigid bodies, colliders and joints of the loaded scenes, stepped
// once per fixed step by the frame loop. Made on first use (world.Service<PhysicsWorld>()), which
// the physics components do when they wake.
//
// Each step, in order: bodies, colliders and joints that joined or changed since the last step
// enter the simulation; kinematic bodies and static colliders take the poses of their scene
// objects; forces, velocities and settings given to dynamic bodies are applied; the simulation
// advances by the fixed step; dynamic bodies write their poses back to their scene objects,
// parents before children.
class PhysicsWorld : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of every body that uses gravity; (0, -9.81, 0) unless set.
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    void FixedStep(float fixedDeltaTime) override;

private:
    friend class SimulationLink;

    // Shared so that components can hold it weakly and find it gone, in whatever order the world
    // tears its scenes and services down.
    std::shared_ptr<PhysicsSimulation> _simulation;
};

}  // namespace Engine
