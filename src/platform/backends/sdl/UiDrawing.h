#pragma once

#include "platform/backends/sdl/DrawList.h"

namespace Engine {
class World;
}

namespace Engine::UI {
class Graphic;
}

namespace Engine::Sdl {

// The user interface over the world: root canvases in their drawing order and, within each, its
// graphics in theirs (the order the pointer is routed in, so what is seen on top is what takes a
// press). A graphic's mesh is drawn with its vertex colours, and with its sprite's texture when
// it is an image that shows one; a text label is handed on as text for the font. Under a root
// canvas the world is screen pixels with the origin at the bottom left; the list wants the top
// left, so y is turned over here.
void AppendUserInterface(World& world, DrawList& out);
void AppendGraphic(UI::Graphic& graphic, DrawList& out);

}  // namespace Engine::Sdl
