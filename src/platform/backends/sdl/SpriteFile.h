#pragma once

#include <SDL.h>

#include <string>

namespace Engine::Sdl {

// The picture of the sprite `name`, sprites/<name>.png of the assets, read through the asset
// reader like every other asset file. Null when there is none; a file that is there but will not
// do (not a regular file, too large, no picture) is also said in the log. The caller frees it.
SDL_Surface* LoadSpriteSurface(const std::string& name);

}  // namespace Engine::Sdl
