#pragma once

#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/render/ShapeRenderer.h"

// The scene's things are drawn as simple solids: one of a kind and colour on an object.
inline Engine::ShapeRenderer& AddShape(Engine::SceneObject& object, Engine::ShapeType type,
                                       Engine::Color color) {
    auto& shape = object.AddComponent<Engine::ShapeRenderer>();
    shape.SetShape(type);
    shape.SetColor(color);
    return shape;
}
