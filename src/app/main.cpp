#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/HostOptions.h"
#include "app/InputReplay.h"
#include "app/SceneDump.h"
#include "app/WindowModule.h"
#include "base/localization/DeviceLanguage.h"
#include "game/scenes/CoreAssets.h"
#include "game/scenes/GalleryScene.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Host::ParseResult parsed = Host::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "boxing: " << parsed.error << "\n" << Host::Usage();
        return 2;
    }
    const Host::Options& options = parsed.options;
    if (options.help) {
        std::cout << Host::Usage();
        return 0;
    }
    // A recording that can't be played is refused before anything starts.
    if (options.replay) {
        if (const std::string error = Host::LoadRecording(*options.replay).error; !error.empty()) {
            std::cerr << "boxing: " << error << "\n";
            return 2;
        }
    }
    if (options.language) {
        BaseModule::Localization::OverrideDeviceLanguage(*options.language);
    }
    // Without these the first round never starts: one line now beats a game that hangs.
    if (const std::string broken = CoreAssets::Check(); !broken.empty()) {
        std::cerr << "boxing: " << broken << "\n";
        return 1;
    }
    if (options.gallery) {
        if (const std::vector<std::string> broken = GalleryScene::Check(); !broken.empty()) {
            std::cerr << "boxing: " << broken.front() << "\n";
            return 1;
        }
    }
    if (options.dumpScene) {
        return Host::DumpScene(*options.dumpScene, std::cout, std::cerr);
    }
    if (options.screenshot) {
        return Host::RunScreenshotModule(options, std::cout, std::cerr);
    }
    if (!options.headless) {
        return Host::RunWindowedModule(options, std::cout, std::cerr);
    }
    return Host::RunHeadless(options, std::cout, std::cerr);
}
