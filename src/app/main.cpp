#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <memory>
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
#include "game/scenes/GameComponents.h"
#include "platform/core/LogLineStream.h"
#include "platform/core/PlayerLog.h"
#include "platform/core/WholeRecordStream.h"
#include "platform/device/StopSignals.h"
#include "platform/device/WriteSignals.h"
#include "platform/prefs/DataDirectory.h"

namespace {

// One line each, enough of them to mend a file in one go but not a screenful of one slip repeated.
constexpr std::size_t ErrorsShown = 20;

// True when there is nothing to report.
bool ReportBroken(const std::vector<std::string>& broken, std::ostream& errors) {
    for (std::size_t i = 0; i < broken.size() && i < ErrorsShown; ++i) {
        errors << "boxing: " << broken[i] << "\n";
    }
    if (broken.size() > ErrorsShown) {
        errors << "boxing: ... and " << broken.size() - ErrorsShown << " more\n";
    }
    return broken.empty();
}

// What went to standard output is the run's result (the usage, a scene's dump): output that did
// not all arrive, on a full disk or to a reader that went away, fails the run.
int EndingWrittenOut(int exitCode, std::ostream& errors) {
    if (!std::cout.flush()) {
        errors << "boxing: standard output could not be written in full\n";
        return exitCode == 0 ? 1 : exitCode;
    }
    return exitCode;
}

// What a run writes to: the player's log file in the data folder, the host's error lines (the
// player's log's too; the terminal shows them as before), and the trace, whose lines reach
// standard output whole, so that a trace cut short still reads line by line.
struct RunOutputs {
    RunOutputs(const std::filesystem::path& dataDirectory, bool verbose)
        : log(dataDirectory, verbose) {}

    Engine::PlayerLog log;
    Engine::LogLineStream errors{Engine::LogLevel::Error};
    Engine::WholeRecordStream trace{STDOUT_FILENO};
};

// Until the run is over: the end of Run, or of the process for a run that goes on after main
// (Host::RunGoesOn).
std::unique_ptr<RunOutputs>& Outputs() {
    static std::unique_ptr<RunOutputs> outputs;
    return outputs;
}

int Run(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Host::ParseResult parsed = Host::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "boxing: " << parsed.error << "\n" << Host::Usage();
        return 2;
    }
    const Host::Options& options = parsed.options;
    if (options.help) {
        std::cout << Host::Usage();
        return EndingWrittenOut(0, std::cerr);
    }
    if (options.version) {
        std::cout << "boxing " << Host::BuildId() << "\n";
        return EndingWrittenOut(0, std::cerr);
    }
    // A recording that can't be played is refused before anything starts.
    if (options.replay) {
        if (const std::string error = Host::LoadRecording(*options.replay).error; !error.empty()) {
            std::cerr << "boxing: " << error << "\n";
            return 2;
        }
    }
    // From here on every log line goes to the player's log file in the data folder.
    Outputs() = std::make_unique<RunOutputs>(
        options.dataDirectory.value_or(Engine::DefaultDataDirectory()), options.verbose);
    std::ostream& errors = Outputs()->errors;
    std::ostream& trace = Outputs()->trace;
    if (options.language) {
        BaseModule::Localization::OverrideDeviceLanguage(*options.language);
    }
    FillComponentRegistry();
    // Without these the first round never starts: the list now beats a game that hangs.
    if (!ReportBroken(CoreAssets::Check(), errors)) {
        return 1;
    }
    if (options.gallery && !ReportBroken(GalleryScene::Check(), errors)) {
        return 1;
    }
    if (options.dumpScene) {
        return EndingWrittenOut(Host::DumpScene(*options.dumpScene, std::cout, errors), errors);
    }
    if (options.screenshot) {
        return Host::RunScreenshotModule(options, trace, errors);
    }
    if (!options.headless) {
        return Host::RunWindowedModule(options, trace, errors);
    }
    return Host::RunHeadless(options, trace, errors);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::TurnWriteSignalsIntoErrors();
    Engine::StopSignals::Catch();
    const int exitCode = Run(argc, argv);
    if (exitCode == Host::RunGoesOn) {
        return 0;
    }
    Outputs().reset();
    // Everything is cleaned up by now; the process ends as the signal would have ended it.
    if (const int signal = Engine::StopSignals::Received(); signal != 0) {
        Engine::StopSignals::EndAs(signal);
    }
    return exitCode;
}
