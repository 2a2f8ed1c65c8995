/*
 * Walks a scene's object trees to have each animator user bind its names, and passes the resulting
 * errors to the caller or to the log.
 */
#include "platform/animation/AnimatorUser.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Engine {
namespace {

// Depth first, an object's own components before its children. The cast gives null for a component
// that is no AnimatorUser, which skips it. Strings can be moved out because the returned vector is
// a temporary.
void BindUnder(const SceneObject& object, std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* user = dynamic_cast<AnimatorUser*>(&object.ComponentAt(i))) {
            for (std::string& error : user->BindAnimator()) {
                errors.push_back(std::move(error));
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        BindUnder(object.ChildAt(i), errors);
    }
}

}  // namespace

void BindAnimatorOrLog(AnimatorUser& user) {
    for (const std::string& error : user.BindAnimator()) {
        Log::Error(error);
    }
}

std::vector<std::string> CheckAnimatorBindings(const Scene& scene) {
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        BindUnder(scene.RootAt(i), errors);
    }
    return errors;
}

}  // namespace Engine
