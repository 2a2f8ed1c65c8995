#pragma once

#include "platform/core/Event.h"
#include "platform/core/WorldService.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

// The size of the screen in pixels, set by the host (the window's drawable size, or a chosen size
// headless). Canvases lay themselves out from it and follow its changes.
class Screen : public WorldService {
public:
    // A portrait phone until the host says otherwise.
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    explicit Screen(World& /*world*/) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // A size below one pixel is taken as one pixel, so that scale factors stay finite.
    void SetSize(int width, int height);

    Event<Screen> onSizeChanged;

private:
    int _width = DefaultWidth;
    int _height = DefaultHeight;
};

}  // namespace Engine::UI
