/*
 * Turns a run that has stopped getting anywhere into one line of text. AfterFrame compares the
 * newest shown window, the phase and the round with those it last saw; a change, or a control the
 * player could press at a look, restarts the quiet stretch, and a stretch longer than
 * QuietSecondsAtMost yields the line once. Times are the world's game time. The guard keeps a
 * reference to the world and a subscription on it, so the world must outlive it.
 */
#include "app/StallGuard.h"

#include "app/PlayerControls.h"
#include "app/ShownWindow.h"
#include "base/windows/Window.h"
#include "game/fight/GameController.h"
#include "game/screens/GameWindow.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace Host {
namespace {

// "animators/hud.json is in state 'RoundIntro'", or "" without an animator to tell of.
std::string StateOf(const Engine::Component* component) {
    if (component == nullptr) {
        return {};
    }
    const auto animator = component->GetComponent<Engine::Animator>();
    if (!animator || !animator->Controller()) {
        return {};
    }
    return animator->Controller()->SourceName() + " is in state '" +
           std::string(animator->CurrentStateName()) + "'";
}

}  // namespace

StallGuard::StallGuard(Engine::World& world)
    : _world(world), _loaded(world.onSceneLoaded.Subscribe([this](int) { ++_loads; })) {}

// The load handler holds `this`; left subscribed, the next scene load would write to a destroyed
// guard.
StallGuard::~StallGuard() {
    _world.onSceneLoaded.Unsubscribe(_loaded);
}

GameController* StallGuard::Controller(Engine::World& world) {
    // The controller is part of the scene as built: a scene without one (the gallery) is not
    // searched again until the next load.
    if (_controllerLoad != _loads) {
        // Noted before the search, so that one that finds nothing counts as done too. The field
        // starts at -1 and _loads at 0, so the first call searches even when no load was counted.
        _controllerLoad = _loads;
        _controller = world.FindAnyComponent<GameController>();
    }
    return _controller.Get();
}

StallGuard::Moment StallGuard::Now(Engine::World& world) {
    Moment moment;
    if (const BaseModule::Windows::Window* window = std::get<0>(_screen.Look())) {
        moment.window = window->Id();
    }
    if (const GameController* controller = Controller(world)) {
        moment.phase = controller->ActivePhase();
        moment.round = controller->RoundNumber();
    }
    return moment;
}

void StallGuard::Restart(double now) {
    _quietSince = now;
    _nextLook = now + LookEverySeconds;
    _told = false;
}

std::string StallGuard::AfterFrame(Engine::World& world) {
    const double now = world.GetTime().time;
    const Moment moment = Now(world);
    if (moment != _last) {
        _last = moment;
        Restart(now);
        return {};
    }
    if (now >= _nextLook) {
        _nextLook = now + LookEverySeconds;
        if (PlayerCanAct(world)) {
            Restart(now);
            return {};
        }
    }
    // Quiet since 10.0, a frame at 70.0 still returns here; the first one past it goes on.
    if (_told || now - _quietSince <= QuietSecondsAtMost) {
        return {};
    }
    // The last look may be a second old: one more before saying so.
    if (PlayerCanAct(world)) {
        Restart(now);
        return {};
    }
    _told = true;
    return Describe(world, moment);
}

std::string StallGuard::Describe(Engine::World& world, const Moment& moment) {
    std::string text = "the game stalled: nothing moved on for " +
                       std::to_string(static_cast<int>(QuietSecondsAtMost)) +
                       " s of game time and the player had nothing to press";
    const BaseModule::Windows::Window* window = ShownWindow<BaseModule::Windows::Window>();
    text +=
        window != nullptr ? " (window " + window->Owner().Name() : std::string(" (no window shown");
    const GameController* controller = Controller(world);
    if (controller != nullptr) {
        text += ", phase " + std::string(ToString(moment.phase)) + " of round " +
                std::to_string(moment.round);
    }
    // With no fight window shown, StateOf gets null and gives "", which is skipped here.
    for (const std::string& state : {StateOf(controller), StateOf(ShownWindow<GameWindow>())}) {
        if (!state.empty()) {
            text += "; " + state;
        }
    }
    return text + ")";
}

}  // namespace Host
