#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

namespace Engine {

// What draws something of its scene object. Every kind of renderer reports the box around what it
// draws, so that code can measure objects without knowing how they are drawn.
class Renderer : public Component {
public:
    // The world-space box around what is drawn: the eight corners of the local box taken through
    // the object's world position, rotation and scale. A renderer with nothing to draw gives an
    // empty box at the object's position.
    Engine::Bounds Bounds() const;

protected:
    Renderer() = default;

    // The box around what is drawn in the object's own space; nothing when there is nothing.
    virtual std::optional<Engine::Bounds> LocalBounds() const = 0;
};

}  // namespace Engine
