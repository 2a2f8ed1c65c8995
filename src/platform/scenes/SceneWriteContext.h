#pragma once

#include "platform/scenes/JsonText.h"

namespace Engine {

class SceneObject;
class World;

// Where a scene is being written to, and what handle paths start from: the root of the file (a
// template), or the roots of a scene when there is none.
class SceneWriteContext {
public:
    SceneWriteContext(World& world, const SceneObject* root) : _world(world), _root(root) {}

    JsonText& Text() { return _text; }
    World& GetWorld() const { return _world; }
    // A reference to `target`, as the reader takes it: null, a path inside the file ("." for its
    // root), {"file": ...} for a template that comes from a file, or a path from its scene's root
    // for anything else.
    void WriteReference(const SceneObject* target);

private:
    World& _world;
    const SceneObject* _root;
    JsonText _text;
};

}  // namespace Engine
