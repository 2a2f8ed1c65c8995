#include "game/scenes/GalleryScene.h"

#include "game/gallery/SmallToolsPanel.h"
#include "game/scenes/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/scenes/SceneFile.h"

namespace GalleryScene {
namespace {

// What the gallery's listeners in the file may call, once however often the scene is read.
void RegisterOperations() {
    RegisterGameComponents();
    const Engine::ComponentType* panel = Engine::ComponentTypes::Find("SmallToolsPanel");
    if (panel != nullptr && panel->FindOperation("DrawAgain") == nullptr) {
        Engine::RegisterOperation<&Gallery::SmallToolsPanel::DrawAgain>("DrawAgain");
    }
}

}  // namespace

std::vector<std::string> Read(Engine::World& world) {
    RegisterOperations();
    return Engine::LoadSceneFile(world, File);
}

std::vector<std::string> Check() {
    RegisterOperations();
    return Engine::CheckSceneFile(File);
}

void Build(Engine::World& world) {
    for (const std::string& error : Read(world)) {
        Engine::Log::Error(error);
    }
}

void Register(Engine::World& world) {
    world.RegisterScene(BuildIndex, &Build);
}

}  // namespace GalleryScene
