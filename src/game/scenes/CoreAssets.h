#pragma once

#include <string>
#include <string_view>
#include <vector>

// The state machines the game cannot run without: the fight's flow, the fighters and the fight
// screen pace every round, so without any of them the first round never starts. The bear's and
// the result screen's are extras that fall back to standing still.
namespace CoreAssets {

inline constexpr std::string_view FightController = "animators/fight_controller.json";
inline constexpr std::string_view Fighter = "animators/fighter.json";
inline constexpr std::string_view Hud = "animators/hud.json";

inline constexpr std::string_view All[] = {FightController, Fighter, Hud};

// Loads each of them; when they all load, reads scene 0's files and runs the start-up checks of
// every component (the names each passes to its animator, the optional machines' too, and the
// window ids): nothing when all is well, else every error, each naming its file, the object by
// its path of names and the field, or the file, the component and the name. For the host, to stop
// the start with the list instead of a fight that hangs.
std::vector<std::string> Check();

}  // namespace CoreAssets
