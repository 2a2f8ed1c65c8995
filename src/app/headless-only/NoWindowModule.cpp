#include "app/WindowModule.h"

namespace Host {
namespace {

// A build made for a host without a screen (WebAssembly under node) has the headless run only.
int NoWindow(const char* wanted, std::ostream& errors) {
    errors << "boxing: this build has no window, so it cannot " << wanted
           << "; run it with --headless\n";
    return 2;
}

}  // namespace

int RunWindowedModule(const Options& /*options*/, std::ostream& /*trace*/, std::ostream& errors) {
    return NoWindow("show the game", errors);
}

int RunScreenshotModule(const Options& /*options*/, std::ostream& /*trace*/, std::ostream& errors) {
    return NoWindow("take screenshots", errors);
}

}  // namespace Host
