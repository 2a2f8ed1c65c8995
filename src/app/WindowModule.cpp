/*
 * Loads the drawing module on first use and calls one of its entry points by name. Both public
 * functions go through Run, which tries the candidate paths in order, keeps the first module that
 * loads and returns what the entry returns.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/WindowEntry.h"

namespace Host {
namespace {

constexpr const char* ModuleName = "boxing_window.so";

// Beside the executable in a build tree; in an installed one, where the install put it.
std::vector<std::filesystem::path> Candidates() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link there are no candidates, and Run reports the module as not found.
    if (error) {
        return {};
    }
    const std::filesystem::path folder = executable.parent_path();
    return {folder / ModuleName, folder / BOXING_WINDOW_MODULE_FROM_BIN / ModuleName};
}

int Run(const char* entry, const Options& options, std::ostream& trace, std::ostream& errors) {
    // Loaded once and kept: the drawing libraries it brings stay for the rest of the process.
    static void* module = nullptr;
    std::string failure = "not found beside the executable";
    for (const std::filesystem::path& candidate : Candidates()) {
        if (module != nullptr) {
            break;
        }
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            continue;
        }
        // RTLD_NOW resolves every function here, so a missing one fails with a message now and not
        // in the middle of a run.
        module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // Read at once, since a later dl call would replace the text. If both candidates fail
            // to load, the second one's reason is reported.
            failure = dlerror();
        }
    }
    if (module == nullptr) {
        errors << "boxing: can't load " << ModuleName
               << " for the window and screenshots: " << failure << "\n";
        return 1;
    }
    // The cast is unchecked: the exported functions must keep exactly WindowEntry's signature.
    const auto run = reinterpret_cast<WindowEntry>(dlsym(module, entry));
    if (run == nullptr) {
        errors << "boxing: " << ModuleName << " has no " << entry << "\n";
        return 1;
    }
    return run(options, trace, errors);
}

}  // namespace

int RunWindowedModule(const Options& options, std::ostream& trace, std::ostream& errors) {
    return Run(BOXING_WINDOW_RUN_WINDOWED, options, trace, errors);
}

int RunScreenshotModule(const Options& options, std::ostream& trace, std::ostream& errors) {
    return Run(BOXING_WINDOW_RUN_SCREENSHOT, options, trace, errors);
}

}  // namespace Host
