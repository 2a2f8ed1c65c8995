#pragma once

#include <array>
#include <string_view>

#include "platform/audio/SoundRecipe.h"

namespace Engine {
class World;
}

// The game's sound effects, made by our own code when a front end with sound starts.
enum class FightSound {
    // A punch that lands.
    Hit,
    // A punch into the guard.
    Block,
    // The bell that opens a round.
    Bell,
    // The punch that ends the fight.
    Knockout,
    // A finger on a control.
    Tap,
};

inline constexpr std::array AllFightSounds{FightSound::Hit, FightSound::Block, FightSound::Bell,
                                           FightSound::Knockout, FightSound::Tap};

// The name the world's sounds know it by.
std::string_view NameOf(FightSound sound);
Engine::Audio::SoundRecipe RecipeOf(FightSound sound);

// Gives the world's sounds the game's effects, puts them under the player's sound switch, and
// makes every press of a control tap.
void DefineFightSounds(Engine::World& world);
void PlayFightSound(Engine::World& world, FightSound sound);
