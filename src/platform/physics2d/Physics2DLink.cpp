/*
 * Ties a component to its world's simulation through a weak pointer and unties it again.
 */
#include "platform/physics2d/Physics2DLink.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace Engine {

std::shared_ptr<Simulation2D> Physics2DLink::Join(World& world, ObjectId object) {
    std::shared_ptr<Simulation2D> simulation = world.Service<Physics2DWorld>()._simulation;
    _simulation = simulation;
    _object = object;
    return simulation;
}

std::shared_ptr<Simulation2D> Physics2DLink::Leave() {
    _object = {};
    // The exchange empties the link first, so a second call returns null.
    return std::exchange(_simulation, {}).lock();
}

}  // namespace Engine
