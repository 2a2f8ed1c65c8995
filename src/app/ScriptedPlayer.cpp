/*
 * Plays the game by clicking its controls, following a list of moves. While the pointer is idle,
 * each frame looks at the result, agreement and fight windows in that order and starts at most one
 * click, which the pointer then feeds to the input. A press that isn't possible yet changes
 * nothing and is tried again later.
 */
#include "app/ScriptedPlayer.h"

#include "app/PlayerControls.h"
#include "app/ShownWindow.h"

#include "base/windows/WindowsManager.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace Host {

const Move& ScriptedPlayer::CurrentMove() const {
    // The last move repeats once the list runs out: with 3 moves, round 5 uses index 2. The list
    // must not be empty, as size() - 1 would wrap around.
    return _moves[std::min(_round, _moves.size() - 1)];
}

bool ScriptedPlayer::TryPress(Engine::World& world, const Engine::UI::Selectable& control) {
    if (!CanBePressed(world, control)) {
        return false;
    }
    // CanBePressed has already required a RectTransform, so it is used here without a check.
    _pointer.Click(control.GetComponent<Engine::UI::RectTransform>()->ScreenCenter());
    ++_presses;
    return true;
}

void ScriptedPlayer::BeforeFrame(Engine::World& world) {
    if (_pointer.IsDone()) {
        const auto [result, license, fight] = _screen.Look();
        if (result != nullptr) {
            LookAtResult(world, *result);
        }
        // The pointer is asked again because the window before may have just started a click.
        if (_pointer.IsDone() && license != nullptr) {
            LookAtLicense(world, *license);
        }
        if (_pointer.IsDone() && fight != nullptr) {
            LookAtFight(world, *fight);
        }
    }
    // Runs every frame, even while a click is under way, since that is what carries the click
    // forward.
    _pointer.FeedFrame(world.GetInput());
}

void ScriptedPlayer::LookAtLicense(Engine::World& world, LicenseWindow& license) {
    if (!license.licenseToggle->IsOn()) {
        TryPress(world, *license.licenseToggle);
        // Returns even if the press failed, so play is never tried while the toggle is off.
        return;
    }
    TryPress(world, *license.playButton);
}

void ScriptedPlayer::LookAtFight(Engine::World& world, const GameWindow& fight) {
    if (fight.Id() != _fightWindow) {
        // A new fight screen is a new fight: the moves start again from the first.
        _fightWindow = fight.Id();
        _round = 0;
        _intent = Intent::Attack;
    }
    const Move& move = CurrentMove();
    const bool attacking = _intent == Intent::Attack;
    for (const GameWindow::ZoneButton& zone : attacking ? fight.attackZones : fight.blockZones) {
        // The intent changes only after a successful press. Attack leads to Guard, and the guard
        // press completes the round and moves on to the next move.
        if (zone.punchZone == (attacking ? move.attack : move.guard) && zone.button &&
            TryPress(world, *zone.button)) {
            if (attacking) {
                _intent = Intent::Guard;
            } else {
                _intent = Intent::Attack;
                ++_round;
            }
            return;
        }
    }
}

void ScriptedPlayer::LookAtResult(Engine::World& world, const FightResultWindow& result) {
    // A result stays up for several frames, so its id is remembered to count it once.
    if (result.Id() != _resultWindow) {
        _resultWindow = result.Id();
        ++_resultsSeen;
    }
    for (const auto& button : {result.winContinueButton, result.looseContinueButton}) {
        if (button && TryPress(world, *button)) {
            return;
        }
    }
}

}  // namespace Host
