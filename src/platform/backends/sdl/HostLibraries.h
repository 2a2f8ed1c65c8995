#pragma once

#include <filesystem>
#include <optional>

// What the window front end takes from the system around it, where it has one: a desktop's
// (backends/sdl-desktop) or a browser page's, which has neither (backends/sdl-page).
namespace Engine::Sdl {

// The GL driver's libraries stay loaded once a context was made, however often SDL unloads and
// loads them again for later windows.
void KeepGlDriverLoaded();

// The path that fontconfig names for a pattern, if it names any; whether that is a file is the
// caller's to check.
std::optional<std::filesystem::path> AskFontconfig(const char* pattern);

}  // namespace Engine::Sdl
