#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/SoundOutput.h"

namespace Engine::Testing {

// A sound output that keeps every sample written to it, in order, as a device would play them:
// the samples it was told to drop are dropped from what it "played" too. Shared with the test
// that attached it, which may outlive it being detached.
class RecordingSoundOutput : public Audio::SoundOutput {
public:
    struct Heard {
        std::vector<float> samples;
        int drops = 0;
    };

    explicit RecordingSoundOutput(std::shared_ptr<Heard> heard, int rate = 48000)
        : _heard(std::move(heard)), _rate(rate) {}

    int SampleRate() const override { return _rate; }
    void Write(std::span<const float> samples) override {
        _heard->samples.insert(_heard->samples.end(), samples.begin(), samples.end());
    }
    void DropQueued() override { ++_heard->drops; }

private:
    std::shared_ptr<Heard> _heard;
    int _rate;
};

// The loudest sample among [from, from + count), 0 past the end.
inline float Loudest(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    float loudest = 0.0f;
    for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
        loudest = std::max(loudest, samples[i] < 0.0f ? -samples[i] : samples[i]);
    }
    return loudest;
}

}  // namespace Engine::Testing
