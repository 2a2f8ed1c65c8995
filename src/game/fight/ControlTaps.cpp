/*
 * Plays the tap sound whenever the activation service reports a control, from construction until
 * destruction.
 */
#include "game/fight/ControlTaps.h"

#include "game/fight/FightSound.h"
#include "platform/core/World.h"
#include "platform/ui/ControlActivations.h"

ControlTaps::ControlTaps(Engine::World& world)
    : _world(world), _activations(world.Service<Engine::UI::ControlActivations>()) {
    _activations.onControlActivated.Subscribe<&ControlTaps::OnControlActivated>(this);
}

ControlTaps::~ControlTaps() {
    // The subscription names this object, so it has to end before the object does.
    _activations.onControlActivated.Unsubscribe<&ControlTaps::OnControlActivated>(this);
}

void ControlTaps::OnControlActivated(Engine::UI::Selectable& /*control*/) {
    PlayFightSound(_world, FightSound::Tap);
}
