// Scene files on any text, read with the engine layer's components into a live world: errors or
// objects, never a crash; and what reads without an error is written out and reads back without
// one.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scenes/EngineComponents.h"
#include "platform/scenes/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SilenceLog();
    static const bool registered = (Engine::RegisterEngineComponents(), true);
    static_cast<void>(registered);
    // One world for every run: making a world each time would be most of the time spent.
    static Engine::World world;
    Engine::SceneObject& holder = world.CreateObject("holder");
    const auto errors =
        Engine::ReadSceneText(world, Fuzz::Text(data, size), "scenes/fuzz.json", &holder);
    if (errors.empty()) {
        const std::string written = Engine::WriteChildrenText(world, holder, false);
        Engine::SceneObject& again = world.CreateObject("again");
        if (!Engine::ReadSceneText(world, written, "scenes/written.json", &again).empty()) {
            std::abort();
        }
        world.DestroyImmediate(again);
    }
    world.DestroyImmediate(holder);
    return 0;
}
