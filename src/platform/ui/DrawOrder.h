#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Canvas;
class Graphic;

// The one order in which the user interface is drawn and hit: what is drawn later is on top and
// takes the pointer first. Root canvases go by ascending sorting order, equal orders by their
// place in the scenes (the loaded scene, then the one kept across loads, depth first). Within a
// canvas a parent is drawn before its children and a child before its later siblings. Inactive
// objects, disabled graphics and the subtrees of disabled nested canvases are left out.
std::vector<Handle<Canvas>> CanvasesInDrawOrder(World& world);
std::vector<Handle<Graphic>> GraphicsInDrawOrder(const Canvas& canvas);
// The same into lists the caller keeps, so that a walk every frame allocates nothing once they
// have grown to the scene.
void CanvasesInDrawOrder(World& world, std::vector<Handle<Canvas>>& out);
void GraphicsInDrawOrder(const Canvas& canvas, std::vector<Handle<Graphic>>& out);

}  // namespace Engine::UI
