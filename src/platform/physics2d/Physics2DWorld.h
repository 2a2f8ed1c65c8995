#pragma once

#include <memory>

#include "platform/core/WorldService.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Simulation2D;
class World;

// The 2D physics of one world, in the x-y plane: bodies and polygon colliders of the loaded
// scenes, stepped once per fixed step by the frame loop. Made on first use
// (world.Service<Physics2DWorld>()), which the 2D physics components do when they are enabled.
//
// Every scene object with a Rigidbody2D or a PolygonCollider2D is one body: of the rigid body's
// type, or static when it has colliders only. Each step, in order: bodies whose scene objects
// were moved by code since the last step jump to the new place; forces gathered since the last
// step are applied; the simulation advances; moving bodies write their x, y and rotation about z
// back to their scene objects, parents before children. The z coordinate is left as it is.
class Physics2DWorld : public WorldService {
public:
    explicit Physics2DWorld(World& world);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // Acceleration of every body, times its gravity scale; (0, -9.81) unless set.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    void FixedStep(float fixedDeltaTime) override;

private:
    friend class Physics2DLink;

    // Shared so that components can hold it weakly and find it gone, in whatever order the world
    // tears its scenes and services down.
    std::shared_ptr<Simulation2D> _simulation;
};

}  // namespace Engine
