/*
 * Builds a sound by adding each layer's samples into one shared buffer, then fading its tail, then
 * scaling the whole to the recipe's peak. The order matters: layers need not be balanced against
 * each other's sum, and because the fade comes before the loudest sample is measured, it cannot
 * leave the result short of the peak.
 */
#include "platform/audio/SoundSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace Engine::Audio {
namespace {

// A small linear congruential generator: the standard library's engines are fixed too, but its
// distributions are not, and a sound must not change with the library it was built against.
class NoiseSource {
public:
    // The multiplier is odd, so different seeds always give different starting states.
    explicit NoiseSource(std::uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly: 0 to 2^24 - 1, divided by 2^23, less 1, lies in
        // [-1, 1).
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t _state;
};

void AddLayer(const SoundLayer& layer, std::uint32_t seed, float length, int sampleRate,
              std::vector<float>& out) {
    const double rate = sampleRate;
    const auto first = static_cast<std::size_t>(std::max(0.0, std::round(layer.start * rate)));
    // The exponent per second: 440 to 880 Hz over 0.5 s gives ln 2 / 0.5 = 1.386, so 0.25 s in the
    // pitch is about 622 Hz. Without positive pitches and length it stays constant.
    const double glide = layer.frequency > 0.0f && layer.frequencyEnd > 0.0f && length > 0.0f
                             ? std::log(layer.frequencyEnd / layer.frequency) / length
                             : 0.0;
    NoiseSource noise(seed);
    double phase = 0.0;
    for (std::size_t i = first; i < out.size(); ++i) {
        const double sinceStart = static_cast<double>(i - first) / rate;
        const double attack = layer.attack > 0.0f ? std::min(1.0, sinceStart / layer.attack) : 1.0;
        const double envelope =
            attack * (layer.decay > 0.0f ? std::exp(-sinceStart / layer.decay) : 1.0);
        double value = 0.0;
        if (layer.waveform == Waveform::Noise) {
            value = noise.Next();
        } else {
            value = std::sin(phase);
            const double frequency = layer.frequency * std::exp(glide * sinceStart);
            // Phase is accumulated because the frequency changes from sample to sample; wrapping
            // it keeps it small and precise.
            phase = std::fmod(phase + 2.0 * std::numbers::pi * frequency / rate,
                              2.0 * std::numbers::pi);
        }
        out[i] += static_cast<float>(value * envelope * layer.amplitude);
    }
}

}  // namespace

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const auto count = static_cast<std::size_t>(
        std::max(0.0, std::round(static_cast<double>(recipe.length) * sampleRate)));
    std::vector<float> samples(count, 0.0f);
    std::uint32_t seed = 1;
    for (const SoundLayer& layer : recipe.layers) {
        AddLayer(layer, seed++, recipe.length, sampleRate, samples);
    }
    // A sound cut off while still ringing would click: its last moments fade out.
    const auto fade = std::min(samples.size(), static_cast<std::size_t>(sampleRate / 200));
    // Runs backwards from the end: at 48000 Hz the last 240 samples are scaled, the final one to
    // 0.
    for (std::size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float loudest = 0.0f;
    for (const float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // Silence has no loudest sample to divide by. The clamp below catches rounding just past the
    // peak.
    if (loudest > 0.0f) {
        const float scale = recipe.peak / loudest;
        for (float& sample : samples) {
            sample = std::clamp(sample * scale, -recipe.peak, recipe.peak);
        }
    }
    return samples;
}

}  // namespace Engine::Audio
