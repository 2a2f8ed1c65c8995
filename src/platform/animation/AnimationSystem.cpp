#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

namespace Engine {

AnimationSystem::AnimationSystem(World& /*world*/) {}

void AnimationSystem::Add(Animator& animator) {
    _animators.emplace_back(&animator);
}

void AnimationSystem::Animate(float deltaTime) {
    // Handles, not pointers: a callback may destroy any animator, this one or one further on.
    const std::size_t count = _animators.size();
    bool sawDestroyed = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = _animators[i].Get()) {
            animator->Advance(deltaTime);
        } else {
            sawDestroyed = true;
        }
    }
    if (sawDestroyed) {
        std::erase_if(_animators, [](const Handle<Animator>& animator) { return !animator; });
    }
}

}  // namespace Engine
