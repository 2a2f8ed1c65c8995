// A stand-in for the game's use of the browser's storage and device: it counts its starts in a file
// of its data folder, tells the platform after writing it (three times at once, as saves in one
// frame would), vibrates, and opens an address, printing a console line for each.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/device/BrowserHandOff.h"
#include "platform/device/PlatformVibration.h"
#include "platform/prefs/PersistentStorage.h"

int main(int argc, char** argv) {
    std::string folder;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--data-dir") {
            folder = argv[i + 1];
        }
    }
    int starts = 0;
    std::ifstream(folder + "/starts") >> starts;
    ++starts;
    std::ofstream(folder + "/starts") << starts;
    for (int i = 0; i < 3; ++i) {
        Engine::PersistentStorage::Written();
    }
    std::printf("keeper: start %d in %s\n", starts, folder.c_str());
    Engine::PlatformVibration::Vibrate(40);
    const std::string failure = Engine::HandToBrowser("https://example.com/agreement", "");
    std::printf("keeper: opened%s\n", failure.empty() ? "" : (": " + failure).c_str());
    return 0;
}
