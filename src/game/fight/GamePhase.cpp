/*
 * Turns a phase into its enumerator's name as a view of a string literal, so the result stays
 * valid for the whole run.
 */
#include "game/fight/GamePhase.h"

std::string_view ToString(GamePhase phase) {
    switch (phase) {
        case GamePhase::RoundStart:
            return "RoundStart";
        case GamePhase::ChooseAttack:
            return "ChooseAttack";
        case GamePhase::ChooseBlock:
            return "ChooseBlock";
        case GamePhase::FightAttack:
            return "FightAttack";
        case GamePhase::FightBlock:
            return "FightBlock";
        case GamePhase::RoundResult:
            return "RoundResult";
        case GamePhase::FightResult:
            return "FightResult";
    }
    // Reached only by a value outside the enumeration, such as 7.
    return "Unknown";
}
