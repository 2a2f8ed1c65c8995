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

StallGuard::Moment StallGuard::Now(Engine::World& world) {
    Moment moment;
    if (const BaseModule::Windows::Window* window = ShownWindow<BaseModule::Windows::Window>()) {
        moment.window = window->Id();
    }
    if (const auto controller = world.FindAnyComponent<GameController>()) {
        moment.phase = controller->ActivePhase();
        moment.round = controller->RoundNumber();
    }
    return moment;
}

std::string StallGuard::AfterFrame(Engine::World& world) {
    const double now = world.GetTime().time;
    const Moment moment = Now(world);
    if (moment != _last || PlayerCanAct(world)) {
        _last = moment;
        _quietSince = now;
        return {};
    }
    if (now - _quietSince <= QuietSecondsAtMost) {
        return {};
    }
    // Once only: the next frames start a new stretch.
    _quietSince = now;
    return Describe(world, moment);
}

std::string StallGuard::Describe(Engine::World& world, const Moment& moment) {
    std::string text = "the game stalled: nothing moved on for " +
                       std::to_string(static_cast<int>(QuietSecondsAtMost)) +
                       " s of game time and the player had nothing to press";
    const BaseModule::Windows::Window* window = ShownWindow<BaseModule::Windows::Window>();
    text +=
        window != nullptr ? " (window " + window->Owner().Name() : std::string(" (no window shown");
    const GameController* controller = world.FindAnyComponent<GameController>().Get();
    if (controller != nullptr) {
        text += ", phase " + std::string(ToString(moment.phase)) + " of round " +
                std::to_string(moment.round);
    }
    for (const std::string& state : {StateOf(controller), StateOf(ShownWindow<GameWindow>())}) {
        if (!state.empty()) {
            text += "; " + state;
        }
    }
    return text + ")";
}

}  // namespace Host
