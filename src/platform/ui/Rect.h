#pragma once

#include "platform/math/Rect.h"

namespace Engine::UI {

// Layout rectangles, sprite areas and hit tests use the engine's rectangle: y grows upwards, as on
// the screen, and edges count as inside, so that a point on the border shared by two elements hits
// both tests and the event system settles which one is on top.
using Rect = Engine::Rect;

}  // namespace Engine::UI
