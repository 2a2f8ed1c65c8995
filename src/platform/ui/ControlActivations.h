#pragma once

#include "platform/core/Event.h"
#include "platform/core/WorldService.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Selectable;

// Every control a person operates, reported once each time a press has done its work: a button
// clicked while interactable, a toggle flipped (or held on by its group) by a click. It lets what
// all controls share, such as the sound of a tap, be wired once instead of on every screen
// (Observer pattern). Changes made by code are not presses and are not reported.
class ControlActivations : public WorldService {
public:
    explicit ControlActivations(World& /*world*/) {}

    Event<ControlActivations, Selectable&> onControlActivated;

    void Report(Selectable& control) { onControlActivated.Raise(control); }
};

}  // namespace Engine::UI
