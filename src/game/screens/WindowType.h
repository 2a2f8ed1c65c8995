#pragma once

#include <cstdint>

// The ids of the game's window templates; callers pass the integer values to OpenWindow.
enum class WindowType : std::int32_t {
    License = 0,
    Game = 1,
    FightResult = 2,
};

constexpr std::int32_t ToId(WindowType type) {
    return static_cast<std::int32_t>(type);
}
