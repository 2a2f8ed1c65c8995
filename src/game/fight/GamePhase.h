#pragma once

#include <cstdint>
#include <string_view>

// The phases of one fight. The flow advances by adding 1, so the order of the values matters.
enum class GamePhase : std::int32_t {
    RoundStart = 0,
    ChooseAttack = 1,
    ChooseBlock = 2,
    FightAttack = 3,
    FightBlock = 4,
    RoundResult = 5,
    FightResult = 6,
};

std::string_view ToString(GamePhase phase);
