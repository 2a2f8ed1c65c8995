#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fight/Fighter.h"
#include "game/fight/GamePhase.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

class FighterController;

// Runs one fight. It has no loop of its own: it moves on only when its state machine reports a
// new phase, the screen reports a choice or that it has shown something, a fighter's animation
// reports a punch or a zone icon, or one of its own delays runs out.
class GameController : public Engine::ComponentOf<GameController> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("fighterPlayerContainer", fighterPlayerContainer);
        v.Field("fighterEnemyContainer", fighterEnemyContainer);
        v.Field("onPhaseChanged", onPhaseChanged);
        v.Field("onFightStart", onFightStart);
        v.Field("onDamageTaken", onDamageTaken);
        v.Field("onPunchResult", onPunchResult);
        v.Field("onFightFinished", onFightFinished);
    }

    // Both fighters, the opponent script and the flow's own machine are followed at every step.
    template <class V>
    void Needs(V& v) {
        v.Below("fighterPlayerContainer", fighterPlayerContainer, _fighterPlayer);
        v.Below("fighterEnemyContainer", fighterEnemyContainer, _fighterEnemy);
        v.InScene(_fighterController);
        v.Playing(nullptr, GetComponent<Engine::Animator>());
    }

    Engine::Handle<Engine::SceneObject> fighterPlayerContainer;
    Engine::Handle<Engine::SceneObject> fighterEnemyContainer;

    Engine::Event<GameController, GamePhase> onPhaseChanged;
    Engine::Event<GameController, Fighter&, Fighter&> onFightStart;
    Engine::Event<GameController, Fighter&, std::int32_t> onDamageTaken;
    Engine::Event<GameController, Fighter&, Fighter::PunchResult> onPunchResult;
    Engine::Event<GameController> onFightFinished;

    GamePhase ActivePhase() const { return _activePhase; }
    std::int32_t RoundNumber() const { return _roundNumber; }
    bool IsPlayerWin() const;

    // From the fight screen. A scene holds one fight: when a fighter's body has already gone limp
    // (a fight fought to its end, then the back key back to a play button), the fight does not
    // start, as it would hang at the limp fighter's first punch; scene 0 is loaded afresh instead,
    // and the fresh scene starts a fresh fight.
    void StartFight();
    void SetPlayerAttack(Fighter::PunchZone zone);
    void SetPlayerBlock(Fighter::PunchZone zone);
    void OnReadyToFight();
    void OnUIReadyToAction();

    // From the fighters.
    void FighterPunch(Fighter& damager, Fighter::PunchZone zone);
    void OnPunchResult(Fighter& fighter, Fighter::PunchResult result);
    void OnDamageTaken(Fighter& fighter, std::int32_t damage);
    void OnFighterDead(Fighter& fighter);
    void OnFighterReady(Fighter& fighter);
    void TriggerNextPhase();

    std::vector<std::string> BindAnimator();

protected:
    void Awake() override;

private:
    void SetActivePhase(GamePhase phase);
    bool FightersAlive() const;

    void OnPhaseStarted();
    void StartRound();
    void MoveToNextPhase();
    void ChooseAttack();
    void ChooseBlock();
    void FightAttack();
    void FightBlock();
    void RoundResult();
    void FightResult();

    Engine::Routine DelayedEnemyBlock();
    Engine::Routine DelayedPlayerBlock();
    Engine::Routine RunNextRoundDelayed();
    Engine::Routine ShowDelayedFightResult();

    GamePhase _activePhase = GamePhase::RoundStart;
    std::int32_t _roundNumber = 0;
    Engine::Handle<FighterController> _fighterController;
    Engine::Handle<Engine::Animator> _animator;
    Engine::TriggerId _roundStartTrigger;
    Engine::TriggerId _moveNextPhaseTrigger;
    Engine::TriggerId _fightResultTrigger;
    Engine::Handle<Fighter> _fighterPlayer;
    Engine::Handle<Fighter> _fighterEnemy;
};
