/*
 * Adds the playing voices into a caller's buffer, moving each voice on and dropping it at its end.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <utility>

namespace Engine::Audio {

void Mixer::Start(Samples sound) {
    // Mix dereferences every voice unchecked, so null must not get in.
    if (sound && !sound->empty()) {
        _voices.push_back({std::move(sound), 0});
    }
}

void Mixer::Stop() {
    _voices.clear();
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : _voices) {
        const std::vector<float>& samples = *voice.sound;
        // Never wraps, since finished voices are erased below: with 4 samples wanted and 2 left,
        // count is 2.
        const std::size_t count = std::min(out.size(), samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += samples[voice.position + i];
        }
        voice.position += count;
    }
    std::erase_if(_voices,
                  [](const Voice& voice) { return voice.position >= voice.sound->size(); });
    // Clamped after the whole sum: 0.8 + 0.7 - 0.6 gives 0.9, not 0.4.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace Engine::Audio
