#include "platform/backends/sdl/HostLibraries.h"

// A page's WebGL context is the browser's, and the page's fonts come with its own files.
namespace Engine::Sdl {

void KeepGlDriverLoaded() {}

std::optional<std::filesystem::path> AskFontconfig(const char* /*pattern*/) {
    return std::nullopt;
}

}  // namespace Engine::Sdl
