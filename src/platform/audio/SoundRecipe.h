#pragma once

#include <vector>

namespace Engine::Audio {

// What a layer of a synthesised sound sounds like.
enum class Waveform {
    Sine,
    // White noise from a generator seeded by the layer, so that a sound is the same every time.
    Noise,
};

// One voice of a sound: a tone gliding from one pitch to another (or noise), struck at `start`,
// rising over `attack` and dying away exponentially, to about a third every `decay` seconds.
struct SoundLayer {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;
    // The pitch at the end of the sound; the glide is exponential, as the ear hears pitch.
    float frequencyEnd = 440.0f;
    float amplitude = 1.0f;
    float start = 0.0f;
    float attack = 0.002f;
    float decay = 0.1f;

    bool operator==(const SoundLayer&) const = default;
};

// A sound effect as our own code makes it, so that no recorded file has to be licensed: layers
// summed over `length` seconds and scaled so that the loudest sample is `peak`.
struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float length = 0.2f;
    float peak = 0.8f;

    bool operator==(const SoundRecipe&) const = default;
};

}  // namespace Engine::Audio
