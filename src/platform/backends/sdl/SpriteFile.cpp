/*
 * Decodes a sprite's PNG from the assets into an SDL surface, passing over a missing picture in
 * silence but logging one that cannot be read or decoded.
 */
#include "platform/backends/sdl/SpriteFile.h"

#include <SDL_image.h>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

namespace Engine::Sdl {

SurfacePtr LoadSpriteSurface(const std::string& name) {
    const std::string file = "sprites/" + name + ".png";
    const AssetText read = Assets::Read(file);
    if (!read.text) {
        // A sprite without a picture of its own is drawn plain.
        if (!read.missing) {
            Log::Error("Sprite \"" + name + "\": " + read.error);
        }
        return nullptr;
    }
    // The stream reads the loaded bytes in place, without a copy, so `read` has to stay alive
    // until decoding is done.
    SDL_RWops* bytes = SDL_RWFromConstMem(read.text->data(), static_cast<int>(read.text->size()));
    // The 1 makes IMG_Load_RW close the stream, also when decoding fails.
    SurfacePtr surface(bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr);
    if (!surface) {
        Log::Error("Sprite \"" + name + "\": can't load " + QuotedPath(Assets::PathOf(file)) +
                   ": " + SDL_GetError());
    }
    return surface;
}

}  // namespace Engine::Sdl
