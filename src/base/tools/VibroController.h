#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BaseModule::Tools {

// Vibrates the device through its vibration plugin, a platform-native class reached through the
// native bridge, unless the player has switched vibration off (Storage::VibroEnabled). The class
// is the build setting BOXING_VIBRATION_PLUGIN_CLASS; a build without one (a desktop) does not
// vibrate. Where the platform vibrates by itself (the browser, see Engine::PlatformVibration),
// Vibrate(milliseconds) goes there instead, and no plugin is asked. A call that the bridge cannot
// make is logged as an error and goes no further: a missing buzz must never stop the game. Error
// texts call the class "the vibration plugin".
class VibroController {
public:
    VibroController() = delete;

    // Through the platform's own vibration where there is one, else through the plugin class in
    // use: the build's unless UsePluginClass chose another.
    static void Vibrate(std::int32_t milliseconds);
    // The same through the class `className` (dotted) in place of the build's.
    static void Vibrate(std::int32_t milliseconds, std::string_view className);

    // The class that Vibrate(milliseconds) goes through from now on, for every caller: a stand-in
    // that records what it is told lets the game's own calls be checked. Empty: no vibration.
    static void UsePluginClass(std::string className);
    // Back to the build's class.
    static void UseBuildsPluginClass();
};

}  // namespace BaseModule::Tools
