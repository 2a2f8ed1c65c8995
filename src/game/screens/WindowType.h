#pragma once

#include <cstdint>

#include "platform/core/EnumNames.h"

// The ids of the game's window templates; callers pass the integer values to OpenWindow. The
// window files give their ids by these names, and the trace writes them.
enum class WindowType : std::int32_t {
    License = 0,
    Game = 1,
    FightResult = 2,
    Settings = 3,
};

constexpr std::int32_t ToId(WindowType type) {
    return static_cast<std::int32_t>(type);
}

constexpr auto EnumNamesOf(WindowType) {
    return Engine::EnumTable<WindowType, 4>{"WindowType",
                                            {{{WindowType::License, "License"},
                                              {WindowType::Game, "Game"},
                                              {WindowType::FightResult, "FightResult"},
                                              {WindowType::Settings, "Settings"}}}};
}
