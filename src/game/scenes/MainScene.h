#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

// Scene 0, the game's only scene: the event system, the localization manager, the window manager
// on the screen's canvas with the three window templates, the fight, and the start-up component
// that opens the first window. The order of creation is the order of the steps where it matters:
// the window manager and the fight flow are set up in their creation steps and the table is
// loaded in the manager's start step, all before the start-up component wakes, in the first frame,
// and opens a window.
namespace MainScene {

inline constexpr int BuildIndex = 0;
// Everything of the scene is in this file and the files it names.
inline constexpr std::string_view File = "scenes/main.json";

// What the build's settings (the AppsFlyer keys and id of the statistics dispatcher) become in
// the scene read: their values, for a run; "<setting>" in their place, for what is shown to a
// person (--dump-scene), which never holds a setting's value.
enum class SettingValues { FromBuild, Hidden };
inline constexpr std::string_view HiddenSetting = "<setting>";

// Reads the scene into the scene being built; the errors of its files, each naming file and field.
std::vector<std::string> Read(Engine::World& world,
                              SettingValues settings = SettingValues::FromBuild);
// The errors of the scene's files, read into a scratch world that never runs them.
std::vector<std::string> Check();
// The same as Read, writing the errors to the log; first it gives the world the game's sounds.
void Build(Engine::World& world);
// Registers scene 0 with the world.
void Register(Engine::World& world);

}  // namespace MainScene
