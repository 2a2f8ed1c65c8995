#pragma once

namespace Engine {
class World;
}

// What stands around the fight without taking part in it: the bear beside the ring and the two
// surroundings, dark (shown) and light, with the switch between them.
namespace SceneExtras {

void Build(Engine::World& world);

}  // namespace SceneExtras
