#pragma once

#include <string>
#include <vector>

namespace Engine {

class Scene;

// Runs BindAnimator (see AnimatorBinder.h) on every component under the roots of `scene`, active or
// not, whose registered type has one: the errors in tree order. For a scene read to be checked,
// never run, so the components have not woken.
std::vector<std::string> CheckAnimatorBindings(const Scene& scene);

}  // namespace Engine
