#pragma once

#include "platform/core/WorldService.h"

namespace Engine {
class World;
}
namespace Engine::UI {
class ControlActivations;
class Selectable;
}  // namespace Engine::UI

// The tap heard for every press of a button or a toggle on any screen, wired once for the world
// (world.Service<ControlTaps>()) so that no screen plays it itself and none plays it twice.
class ControlTaps : public Engine::WorldService {
public:
    explicit ControlTaps(Engine::World& world);
    ~ControlTaps() override;
    ControlTaps(const ControlTaps&) = delete;
    ControlTaps& operator=(const ControlTaps&) = delete;

private:
    void OnControlActivated(Engine::UI::Selectable& control);

    Engine::World& _world;
    // Made before this service, so that it is gone after it.
    Engine::UI::ControlActivations& _activations;
};
