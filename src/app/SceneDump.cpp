#include "app/SceneDump.h"

#include <ostream>
#include <string>

#include "game/scenes/GameComponents.h"
#include "game/scenes/MainScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"

namespace Host {

int DumpScene(int buildIndex, std::ostream& out, std::ostream& errors) {
    if (buildIndex != MainScene::BuildIndex) {
        errors << "boxing: --dump-scene: there is no scene " << buildIndex << "; scene "
               << MainScene::BuildIndex << " is the game's\n";
        return 2;
    }
    // Read and written without running: no component wakes, so what is printed is the files'.
    Engine::World world;
    Engine::SceneObject& holder = world.Template("scene dump", [](Engine::SceneObject&) {});
    RegisterGameComponents();
    const std::vector<std::string> problems =
        Engine::LoadSceneFile(world, MainScene::File, &holder);
    for (const std::string& problem : problems) {
        errors << "boxing: " << problem << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    out << Engine::WriteChildrenText(world, holder, false);
    return 0;
}

}  // namespace Host
