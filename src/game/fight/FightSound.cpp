#include "game/fight/FightSound.h"

#include "base/tools/SoundSwitch.h"
#include "game/fight/ControlTaps.h"
#include "platform/audio/Sounds.h"
#include "platform/core/World.h"

namespace {

using Engine::Audio::SoundLayer;
using Engine::Audio::SoundRecipe;
using Engine::Audio::Waveform;

// A glove on a body: a low thump falling in pitch under a short slap of noise.
SoundRecipe HitRecipe() {
    return {{{Waveform::Sine, 140.0f, 50.0f, 1.0f, 0.0f, 0.002f, 0.07f},
             {Waveform::Noise, 0.0f, 0.0f, 0.6f, 0.0f, 0.001f, 0.025f}},
            0.3f,
            0.9f};
}

// A glove on a glove: higher, shorter and softer than a hit.
SoundRecipe BlockRecipe() {
    return {{{Waveform::Sine, 320.0f, 240.0f, 1.0f, 0.0f, 0.001f, 0.035f},
             {Waveform::Noise, 0.0f, 0.0f, 0.4f, 0.0f, 0.001f, 0.012f}},
            0.18f,
            0.6f};
}

// Two strokes of a ring bell: a bell's partials are not harmonics of its pitch.
SoundRecipe BellRecipe() {
    SoundRecipe bell{{}, 1.4f, 0.7f};
    for (const float strike : {0.0f, 0.28f}) {
        bell.layers.push_back({Waveform::Sine, 880.0f, 880.0f, 1.0f, strike, 0.002f, 0.45f});
        bell.layers.push_back({Waveform::Sine, 2430.0f, 2430.0f, 0.5f, strike, 0.002f, 0.2f});
        bell.layers.push_back({Waveform::Sine, 4750.0f, 4750.0f, 0.25f, strike, 0.001f, 0.08f});
    }
    return bell;
}

// The last punch: a heavy hit and a long fall.
SoundRecipe KnockoutRecipe() {
    return {{{Waveform::Sine, 120.0f, 35.0f, 1.0f, 0.0f, 0.002f, 0.35f},
             {Waveform::Noise, 0.0f, 0.0f, 0.7f, 0.0f, 0.001f, 0.04f},
             {Waveform::Sine, 60.0f, 40.0f, 0.6f, 0.35f, 0.01f, 0.25f}},
            1.0f,
            0.95f};
}

// A soft click.
SoundRecipe TapRecipe() {
    return {{{Waveform::Sine, 1500.0f, 1100.0f, 1.0f, 0.0f, 0.0005f, 0.012f}}, 0.05f, 0.35f};
}

}  // namespace

std::string_view NameOf(FightSound sound) {
    switch (sound) {
        case FightSound::Hit:
            return "hit";
        case FightSound::Block:
            return "block";
        case FightSound::Bell:
            return "bell";
        case FightSound::Knockout:
            return "knockout";
        case FightSound::Tap:
            return "tap";
    }
    return {};
}

Engine::Audio::SoundRecipe RecipeOf(FightSound sound) {
    switch (sound) {
        case FightSound::Hit:
            return HitRecipe();
        case FightSound::Block:
            return BlockRecipe();
        case FightSound::Bell:
            return BellRecipe();
        case FightSound::Knockout:
            return KnockoutRecipe();
        case FightSound::Tap:
            return TapRecipe();
    }
    return {};
}

void DefineFightSounds(Engine::World& world) {
    auto& sounds = world.Service<Engine::Audio::Sounds>();
    for (const FightSound sound : AllFightSounds) {
        sounds.Define(std::string(NameOf(sound)), RecipeOf(sound));
    }
    world.Service<BaseModule::Tools::SoundSwitch>();
    world.Service<ControlTaps>();
}

void PlayFightSound(Engine::World& world, FightSound sound) {
    world.Service<Engine::Audio::Sounds>().Play(NameOf(sound));
}
