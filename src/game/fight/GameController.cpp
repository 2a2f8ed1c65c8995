/*
 * Drives a fight as a chain of phases held in _activePhase. StartFight resets the round count, and
 * StartRound fires the machine's first trigger. The machine answers through OnPhaseStarted, which
 * does the work of the phase, while MoveToNextPhase steps to the next value. After the player
 * chooses a zone the phase changes without a trigger, so the machine waits until TriggerNextPhase
 * is called. A death report jumps from the current phase straight to FightResult, which
 * MoveToNextPhase does not leave.
 */
#include "game/fight/GameController.h"

#include "game/fight/FighterController.h"
#include "game/scenes/MainScene.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNeeds.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
// Time between the start of a punch and the start of the other fighter's guard.
constexpr float GuardDelaySeconds = 0.2f;
constexpr float NextRoundDelaySeconds = 1.0f;
constexpr float FightResultDelaySeconds = 1.5f;
}  // namespace

void GameController::Awake() {
    Engine::FindNeeds(*this);
    // Must follow FindNeeds, which fills the fighter handle used here.
    _fighterPlayer->SetIsPlayer(true);
    Engine::LogBindingErrors(BindAnimator());
}

std::vector<std::string> GameController::BindAnimator() {
    _animator = GetComponent<Engine::Animator>();
    Engine::AnimatorBinder bind(*this, _animator);
    _roundStartTrigger = bind.Trigger("RoundStart");
    _moveNextPhaseTrigger = bind.Trigger("MoveNextPhase");
    _fightResultTrigger = bind.Trigger("FightResult");
    // The integer passed by the machine is ignored; OnPhaseStarted reads _activePhase instead.
    bind.Operation("OnPhaseStarted", [this](int) { OnPhaseStarted(); });
    return bind.Errors();
}

bool GameController::IsPlayerWin() const {
    return _fighterEnemy->Health() < 1;
}

bool GameController::FightersAlive() const {
    return _fighterPlayer->IsAlive() && _fighterEnemy->IsAlive();
}

void GameController::SetActivePhase(GamePhase phase) {
    // Stored before the event is raised, so a listener calling ActivePhase() gets the phase it was
    // just told of.
    _activePhase = phase;
    onPhaseChanged.Raise(phase);
}

void GameController::StartFight() {
    if (_fighterPlayer->IsRagdoll() || _fighterEnemy->IsRagdoll()) {
        Engine::Log::Info(
            "A fighter of this scene has gone down: the scene is loaded afresh for "
            "the next fight");
        GetWorld().LoadScene(MainScene::BuildIndex);
        return;
    }
    _fighterPlayer->StartFight();
    _fighterEnemy->StartFight();
    onFightStart.Raise(*_fighterPlayer, *_fighterEnemy);
    // Must be set before StartRound, because the opponent's block depends on the round number.
    _roundNumber = 1;
    StartRound();
}

void GameController::StartRound() {
    _fighterPlayer->StartRound();
    _fighterEnemy->StartRound();
    // The phase is set before the trigger, since OnPhaseStarted chooses its work by the phase.
    SetActivePhase(GamePhase::RoundStart);
    _animator->SetTrigger(_roundStartTrigger);
}

void GameController::MoveToNextPhase() {
    // Adding 1 to FightResult (6) would leave the enumeration, so reports that arrive after the
    // fight is decided are dropped here.
    if (_activePhase == GamePhase::FightResult) {
        return;
    }
    // A block chosen in ChooseBlock (2) gives FightAttack (3); the switch then tests this new
    // value, not the old one.
    SetActivePhase(static_cast<GamePhase>(static_cast<std::int32_t>(_activePhase) + 1));
    switch (_activePhase) {
        case GamePhase::RoundResult:
            // Called directly because no trigger is fired for this phase; the machine next hears
            // the round start trigger.
            RoundResult();
            return;
        case GamePhase::ChooseBlock:
        case GamePhase::FightAttack:
            // The next "MoveNextPhase" comes from a fighter that has shown its zone icon.
            return;
        default:
            _animator->SetTrigger(_moveNextPhaseTrigger);
            return;
    }
}

void GameController::OnPhaseStarted() {
    switch (_activePhase) {
        case GamePhase::RoundStart:
            MoveToNextPhase();
            break;
        case GamePhase::ChooseAttack:
            ChooseAttack();
            break;
        case GamePhase::ChooseBlock:
            ChooseBlock();
            break;
        case GamePhase::FightBlock:
            FightBlock();
            break;
        case GamePhase::RoundResult:
            RoundResult();
            break;
        case GamePhase::FightAttack:
        case GamePhase::FightResult:
            break;
    }
}

void GameController::SetPlayerAttack(Fighter::PunchZone zone) {
    _fighterPlayer->SetAttackZone(zone);
    _fighterEnemy->ShowAttackAim(zone);
    MoveToNextPhase();
}

void GameController::SetPlayerBlock(Fighter::PunchZone zone) {
    _fighterPlayer->SetBlockZone(zone);
    _fighterPlayer->ShowBlockShield();
    MoveToNextPhase();
}

void GameController::OnReadyToFight() {
    FightAttack();
}

void GameController::OnUIReadyToAction() {
    MoveToNextPhase();
}

void GameController::ChooseAttack() {
    _fighterController->SetRandomAttack();
}

void GameController::ChooseBlock() {
    _fighterController->SetRandomBlock();
}

// The player punches at once and the enemy's guard follows 0.2 seconds later; FightBlock does the
// same with the roles swapped.
void GameController::FightAttack() {
    _fighterPlayer->StartAttack();
    StartRoutine(DelayedEnemyBlock());
}

void GameController::FightBlock() {
    _fighterEnemy->StartAttack();
    StartRoutine(DelayedPlayerBlock());
}

Engine::Routine GameController::DelayedEnemyBlock() {
    co_await Engine::WaitForSeconds{GuardDelaySeconds};
    _fighterEnemy->StartBlock();
}

Engine::Routine GameController::DelayedPlayerBlock() {
    co_await Engine::WaitForSeconds{GuardDelaySeconds};
    _fighterPlayer->StartBlock();
}

void GameController::FighterPunch(Fighter& damager, Fighter::PunchZone zone) {
    // Fighters are told apart by address: if the damager is the player, the enemy is hit,
    // otherwise the player is.
    Fighter& defender = &damager == _fighterPlayer.Get() ? *_fighterEnemy : *_fighterPlayer;
    defender.TakeDamage(zone, damager.Damage());
}

void GameController::OnPunchResult(Fighter& fighter, Fighter::PunchResult result) {
    onPunchResult.Raise(fighter, result);
}

void GameController::OnDamageTaken(Fighter& fighter, std::int32_t damage) {
    onDamageTaken.Raise(fighter, damage);
}

void GameController::OnFighterDead(Fighter&) {
    FightResult();
}

void GameController::OnFighterReady(Fighter&) {}

void GameController::TriggerNextPhase() {
    _animator->SetTrigger(_moveNextPhaseTrigger);
}

void GameController::RoundResult() {
    // With a fighter down no further round is scheduled; OnFighterDead leads to the fight's result
    // instead.
    if (!FightersAlive()) {
        return;
    }
    // Counted before the delay, so RoundNumber() already gives the coming round during the one
    // second wait.
    ++_roundNumber;
    StartRoutine(RunNextRoundDelayed());
}

Engine::Routine GameController::RunNextRoundDelayed() {
    co_await Engine::WaitForSeconds{NextRoundDelaySeconds};
    StartRound();
}

void GameController::FightResult() {
    SetActivePhase(GamePhase::FightResult);
    _animator->SetTrigger(_fightResultTrigger);
    StartRoutine(ShowDelayedFightResult());
}

Engine::Routine GameController::ShowDelayedFightResult() {
    co_await Engine::WaitForSeconds{FightResultDelaySeconds};
    // Both fighters end their fight before listeners of onFightFinished are called.
    _fighterPlayer->OnFightEnd();
    _fighterEnemy->OnFightEnd();
    onFightFinished.Raise();
}
