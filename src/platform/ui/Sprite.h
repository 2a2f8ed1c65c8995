#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

// A named area of a texture. Sprites are shared, read-only assets: images and lookup tables hold
// them by SpritePtr, and an empty pointer is "no sprite".
struct Sprite {
    std::string name;
    // The area in the texture, in pixels; its size is the sprite's own pixel size.
    Rect rect;
    // The whole texture's size in pixels; zero means the sprite is the whole texture.
    Vector2 textureSize;

    // Texture coordinates of the area, 0..1 across the texture.
    Rect UvRect() const {
        if (textureSize.x <= 0.0f || textureSize.y <= 0.0f) {
            return {0.0f, 0.0f, 1.0f, 1.0f};
        }
        return {rect.x / textureSize.x, rect.y / textureSize.y, rect.width / textureSize.x,
                rect.height / textureSize.y};
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(std::string name, Vector2 size) {
    return std::make_shared<const Sprite>(
        Sprite{std::move(name), {0.0f, 0.0f, size.x, size.y}, {}});
}

}  // namespace Engine::UI
