/*
 * Destroys a scene's root objects where SceneObject is a complete type.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace Engine {

Scene::~Scene() = default;

}  // namespace Engine
