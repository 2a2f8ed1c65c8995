#include "app/SceneDump.h"

#include <ostream>
#include <string>
#include <vector>

#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameComponents.h"
#include "game/scenes/MainScene.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"
#include "platform/ui/Screen.h"

namespace Host {
namespace {

// Thrown by the builder once the scene is written, so that the load stops before anything of the
// scene wakes: what is printed is the scene as built, and nothing of it runs (no analytics start,
// no window opens).
struct Written {};

}  // namespace

int DumpScene(int buildIndex, std::ostream& out, std::ostream& errors) {
    if (buildIndex != MainScene::BuildIndex && buildIndex != GalleryScene::BuildIndex) {
        errors << "boxing: --dump-scene: there is no scene " << buildIndex << "; scene "
               << MainScene::BuildIndex << " is the game's, scene " << GalleryScene::BuildIndex
               << " the gallery\n";
        return 2;
    }
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    std::vector<std::string> problems;
    std::string text;
    world.RegisterScene(buildIndex, [&](Engine::World& w) {
        if (buildIndex == MainScene::BuildIndex) {
            problems = MainScene::Read(w, MainScene::SettingValues::Hidden);
        } else {
            FillComponentRegistry();
            GalleryScene::Build(w);
        }
        text = Engine::WriteSceneText(w, w.ActiveScene(), false);
        throw Written{};
    });
    try {
        world.LoadScene(buildIndex);
    } catch (const Written&) {
    }
    for (const std::string& problem : problems) {
        errors << "boxing: " << problem << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    out << text;
    return 0;
}

}  // namespace Host
