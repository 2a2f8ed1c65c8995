#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace Engine::Sdl {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture of the sprite `name`, sprites/<name>.png of the assets, read through the asset
// reader like every other asset file. Null when there is none; a file that is there but will not
// do (not a regular file, too large, no picture) is also said in the log.
SurfacePtr LoadSpriteSurface(const std::string& name);

}  // namespace Engine::Sdl
