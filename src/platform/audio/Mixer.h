#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Engine::Audio {

// Sums the sounds that are playing into one stream of samples. A sound started between two mixes
// starts at the beginning of the next one; a sound plays to its end once.
class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    void Start(Samples sound);
    // Silences every sound at once.
    void Stop();
    // The next `out.size()` samples, clamped to [-1, 1], so that sounds together never overflow.
    void Mix(std::span<float> out);

    std::size_t Playing() const { return _voices.size(); }

private:
    struct Voice {
        Samples sound;
        std::size_t position = 0;
    };
    std::vector<Voice> _voices;
};

}  // namespace Engine::Audio
