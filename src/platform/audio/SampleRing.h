#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace Engine::Audio {

// The samples between the frame loop, which writes them, and the sound device's own thread, which
// reads them: one writer and one reader, no lock, so neither ever waits for the other. A frame
// that finds the ring full loses what does not fit (the device has fallen behind: newer sound is
// worth less than a frame on time), and a device that finds it empty plays silence.
class SampleRing {
public:
    explicit SampleRing(std::size_t capacity);

    // The writer's side. Returns how many of `samples` went in.
    std::size_t Write(std::span<const float> samples);
    // Asks the reader to throw away what it has not read yet, at its next read.
    void DropQueued();

    // The reader's side: fills `out`, with 0 where the ring ran dry. Returns the samples read.
    std::size_t Read(std::span<float> out);

    std::size_t Capacity() const { return _samples.size() - 1; }

private:
    // One slot stays empty, so that a full ring and an empty one differ.
    std::vector<float> _samples;
    std::atomic<std::size_t> _readAt{0};
    std::atomic<std::size_t> _writeAt{0};
    std::atomic<bool> _dropRequested{false};
};

}  // namespace Engine::Audio
