/*
 * Keeps a cache of opened fonts keyed by pixel size, all from the one path looked up at
 * construction.
 */
#include "platform/backends/sdl/FontSizes.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/backends/sdl/FontFile.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"

namespace Engine::Sdl {

void FontSizes::Closer::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

FontSizes::FontSizes() : _path(FontFile::Find()) {}

FontSizes::~FontSizes() = default;

TTF_Font* FontSizes::At(int pixelSize) {
    // Clamped before the lookup, so sizes out of range share an entry: 0 and -3 both use 1, and
    // 900 uses 512.
    pixelSize = std::clamp(pixelSize, 1, Largest);
    if (const auto found = _fonts.find(pixelSize); found != _fonts.end()) {
        return found->second.get();
    }
    TTF_Font* font = _path ? TTF_OpenFont(_path->c_str(), pixelSize) : nullptr;
    if (font == nullptr && !_missingReported) {
        _missingReported = true;
        Log::Error(_path ? "Text: can't open the font " + QuotedPath(*_path) + ": " + TTF_GetError()
                         : std::string("Text: no font found; put DejaVuSans.ttf in "
                                       "assets/fonts/ or install fonts-dejavu-core"));
    }
    // A null font is stored as well, so a size that failed is not tried again.
    return _fonts.emplace(pixelSize, std::unique_ptr<TTF_Font, Closer>(font)).first->second.get();
}

}  // namespace Engine::Sdl
