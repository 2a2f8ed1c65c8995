#pragma once

#include <string>
#include <vector>

namespace Engine {

class Scene;

// A component that passes names to an animator: triggers, parameters, channels, operations. It
// binds them all in BindAnimator (with an AnimatorBinder), which its creation step calls through
// BindAnimatorOrLog, and which a start-up check calls on every such component of a scene read
// but never run (CheckAnimatorBindings), so that a name the animator file lacks stops the start
// of a run instead of being ignored in the middle of it.
//
// BindAnimator sets the component's ids and registers its operations and nothing else: it runs
// on components that never wake, and may run again (after the animator's SetController).
class AnimatorUser {
public:
    virtual ~AnimatorUser() = default;

    // The errors, each naming the animator's file, the component and the name.
    virtual std::vector<std::string> BindAnimator() = 0;
};

// The creation step's call: binds, and logs what the start-up check stops a run for.
void BindAnimatorOrLog(AnimatorUser& user);

// Binds every AnimatorUser under the roots of `scene`, active or not; their errors in tree order.
std::vector<std::string> CheckAnimatorBindings(const Scene& scene);

}  // namespace Engine
