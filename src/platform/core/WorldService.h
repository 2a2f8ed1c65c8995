#pragma once

namespace Engine {

class World;

// A per-world system that the frame loop calls at fixed points: polling outside work (web
// requests) just before the routines waiting on it are resumed, animation, physics, drawing.
// Services are made on first use (World::Service<T>()) and live as long as the world, across
// scene loads.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void Poll() {}
    virtual void Animate(float /*deltaTime*/) {}
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void Render() {}
};

}  // namespace Engine
