#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldService.h"

namespace Engine {

class Animator;
class World;

// Update Method pattern, for animators: the frame loop's animation phase advances every active and
// enabled animator once, in the order they were created. Animators join when they are created
// (Awake) and are dropped once destroyed; one created during the phase first moves in the next.
class AnimationSystem : public WorldService {
public:
    explicit AnimationSystem(World& world);

    void Add(Animator& animator);
    void Animate(float deltaTime) override;
    // Animators joined and not yet seen destroyed.
    std::size_t AnimatorCount() const { return _animators.size(); }

private:
    std::vector<Handle<Animator>> _animators;
};

}  // namespace Engine
