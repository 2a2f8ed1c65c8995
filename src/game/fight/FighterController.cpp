/*
 * Sets the opponent's attack and block zones directly on its fighter, when GameController enters
 * the choosing phases.
 */
#include "game/fight/FighterController.h"

#include "game/fight/Fighter.h"
#include "game/fight/GameController.h"
#include "platform/core/SceneNeeds.h"

void FighterController::Awake() {
    Engine::FindNeeds(*this);
}

void FighterController::SetRandomAttack() {
    _fighterEnemy->SetAttackZone(Fighter::PunchZone::Head);
}

void FighterController::SetRandomBlock() {
    // Round 1 guards the chest; round 2 and later guard the head.
    _fighterEnemy->SetBlockZone(_gameController->RoundNumber() == 1 ? Fighter::PunchZone::Chest
                                                                    : Fighter::PunchZone::Head);
}
