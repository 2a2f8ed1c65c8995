#pragma once

#include <optional>

#include "platform/math/Rect.h"

namespace Engine {

class SceneObject;

// The part of the screen outside which what an object draws is cut away, in screen pixels from
// the bottom left; nothing when it may draw anywhere. Two things cut, and where several do, only
// what all of them leave is drawn:
// - a scroll view cuts what lies below it, its content, to its view;
// - a RectAnchor cuts what its object and the object's descendants draw to the area of the
//   rectangle it stands on, and further to whatever cuts that rectangle: a world object on a page
//   of a scroll view shows only where its page shows.
// Both renderers ask for every graphic and every world renderer they draw.
std::optional<Rect> ScreenClipOf(const SceneObject& object);

}  // namespace Engine
