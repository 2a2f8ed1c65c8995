#pragma once

namespace Engine {

class SceneObject;

// Whether `a` comes before `b` in a depth-first walk of the tree they share: an object before
// what is below it, children and roots in their order. Found by climbing from both, without
// listing the tree. Both are in one scene; an object does not come before itself.
bool ComesBeforeInTree(const SceneObject& a, const SceneObject& b);

}  // namespace Engine
