/*
 * Puts the gallery scene, and the sounds its controls use, into a world. Register leaves Build
 * with the world as the scene's builder; Read and Check both fill the component registry first,
 * because a scene file is read against it.
 */
#include "game/scenes/GalleryScene.h"

#include "game/fight/FightSound.h"
#include "game/scenes/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"

namespace GalleryScene {

std::vector<std::string> Read(Engine::World& world) {
    FillComponentRegistry();
    return Engine::LoadSceneFile(world, File);
}

std::vector<std::string> Check() {
    FillComponentRegistry();
    return Engine::CheckSceneFile(File);
}

void Build(Engine::World& world) {
    // The gallery's controls tap as the game's do.
    DefineFightSounds(world);
    for (const std::string& error : Read(world)) {
        Engine::Log::Error(error);
    }
}

void Register(Engine::World& world) {
    world.RegisterScene(BuildIndex, &Build);
}

}  // namespace GalleryScene
