/*
 * Stores the clamped screen size and raises onSizeChanged only after both fields hold a size that
 * differs.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

namespace Engine::UI {

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height) {
        return;
    }
    _width = width;
    _height = height;
    onSizeChanged.Raise();
}

}  // namespace Engine::UI
