/*
 * Plays a fight to its end by answering the controller's events. Start sets the fight going, and
 * from then on each choice phase, the attack phase and each punch result starts a routine that
 * waits and then calls the controller back, which lets the fight move on. Along the way the
 * handlers fill the journal, the phase list and the finished flag for a test to read.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/fight/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

// Takes the fight screen's place: it makes exactly the calls the fight needs of a screen, with
// pauses a person would need, and records what the fight announces.
class StandInFightScreen : public Engine::ComponentOf<StandInFightScreen> {
public:
    using Zone = Fighter::PunchZone;
    struct Move {
        Zone attack;
        Zone guard;
    };

    // Has to be set before Awake, which uses it without a check.
    Engine::Handle<GameController> controller;
    // One move per round; the last repeats.
    std::vector<Move> moves{{Zone::Groin, Zone::Head}};
    // Delays before each call, in seconds of game time.
    float chooseDelay = 0.3f;
    float afterIconDelay = 1.0f;
    float afterPunchDelay = 0.5f;

    template <class V>
    void Fields(V& v) {
        v.Field("controller", controller);
        v.Field("chooseDelay", chooseDelay);
        v.Field("afterIconDelay", afterIconDelay);
        v.Field("afterPunchDelay", afterPunchDelay);
    }

    bool finished = false;
    std::vector<std::string> journal;
    std::vector<std::pair<GamePhase, int>> phases;

protected:
    // Subscribing here, ahead of the StartFight call in Start, means that events raised during
    // that call are recorded too.
    void Awake() override {
        controller->onPhaseChanged.Subscribe<&StandInFightScreen::OnPhaseChanged>(this);
        controller->onFightStart.Subscribe<&StandInFightScreen::OnFightStart>(this);
        controller->onPunchResult.Subscribe<&StandInFightScreen::OnPunchResult>(this);
        controller->onDamageTaken.Subscribe<&StandInFightScreen::OnDamageTaken>(this);
        controller->onFightFinished.Subscribe<&StandInFightScreen::OnFightFinished>(this);
    }

    void Start() override { controller->StartFight(); }

    // The controller may already be gone at teardown, hence the check. If it is still there, each
    // subscription from Awake is taken back so that it keeps no pointer to this object.
    void OnDestroy() override {
        if (controller) {
            controller->onPhaseChanged.Unsubscribe<&StandInFightScreen::OnPhaseChanged>(this);
            controller->onFightStart.Unsubscribe<&StandInFightScreen::OnFightStart>(this);
            controller->onPunchResult.Unsubscribe<&StandInFightScreen::OnPunchResult>(this);
            controller->onDamageTaken.Unsubscribe<&StandInFightScreen::OnDamageTaken>(this);
            controller->onFightFinished.Unsubscribe<&StandInFightScreen::OnFightFinished>(this);
        }
    }

private:
    static std::string Who(const Fighter& fighter) {
        return fighter.IsPlayer() ? "player" : "enemy";
    }

    // Round numbers count from 1 and anything lower is treated as 1. With two moves, round 0 or 1
    // gives index 0, round 2 gives index 1, and round 5 is cut to 2 and gives index 1 again. The
    // list must hold at least one move.
    Move CurrentMove() const {
        const auto round = static_cast<std::size_t>(std::max(controller->RoundNumber(), 1));
        return moves[std::min(round, moves.size()) - 1];
    }

    void OnPhaseChanged(GamePhase phase) {
        phases.emplace_back(phase, controller->RoundNumber());
        journal.push_back("phase " + std::string(ToString(phase)));
        switch (phase) {
            // The move is looked up when the delay ends, not when the phase begins, so it follows
            // the round number at that moment.
            case GamePhase::ChooseAttack:
                StartRoutine(After(chooseDelay,
                                   [this] { controller->SetPlayerAttack(CurrentMove().attack); }));
                break;
            case GamePhase::ChooseBlock:
                // Waits for the opponent's aim icon, as the real screen keeps its guard buttons
                // out of reach until then.
                StartRoutine(After(afterIconDelay,
                                   [this] { controller->SetPlayerBlock(CurrentMove().guard); }));
                break;
            case GamePhase::FightAttack:
                StartRoutine(After(afterIconDelay, [this] { controller->OnReadyToFight(); }));
                break;
            default:
                break;
        }
    }

    void OnFightStart(Fighter& player, Fighter& enemy) {
        journal.push_back("fight start " + std::to_string(player.Health()) + " " +
                          std::to_string(enemy.Health()) + " round " +
                          std::to_string(controller->RoundNumber()));
    }

    void OnPunchResult(Fighter& defender, Fighter::PunchResult result) {
        journal.push_back("punch " + Who(defender) + " " + std::string(ToString(result)) +
                          " health " + std::to_string(defender.Health()));
        // Each punch result gets its own reply, while damage events are only written down.
        StartRoutine(After(afterPunchDelay, [this] { controller->OnUIReadyToAction(); }));
    }

    void OnDamageTaken(Fighter& defender, std::int32_t damage) {
        journal.push_back("damage " + Who(defender) + " " + std::to_string(damage) + " health " +
                          std::to_string(defender.Health()));
    }

    void OnFightFinished() {
        finished = true;
        journal.push_back(std::string("finished ") + (controller->IsPlayerWin() ? "win" : "loss"));
    }

    // Both parameters are taken by value because the coroutine keeps its own copies across the
    // wait; a reference to the caller's temporary lambda would be dead by the time it resumes.
    template <class Action>
    Engine::Routine After(float seconds, Action action) {
        co_await Engine::WaitForSeconds{seconds};
        action();
    }
};
