#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"

namespace Engine::Sdl {

// A picture in memory: four bytes a pixel (red, green, blue, alpha), rows from the top down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // Column x of row y counted from the top; the caller keeps inside the picture.
    Color32 At(int x, int y) const {
        const std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
        return {pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
    }
};

}  // namespace Engine::Sdl
