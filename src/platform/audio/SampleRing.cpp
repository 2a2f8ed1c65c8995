/*
 * Passes samples between two threads through a circular buffer, where each side stores only its
 * own index and reads the other's.
 */
#include "platform/audio/SampleRing.h"

#include <algorithm>

namespace Engine::Audio {

SampleRing::SampleRing(std::size_t capacity) : _samples(capacity + 1, 0.0f) {}

std::size_t SampleRing::Write(std::span<const float> samples) {
    const std::size_t size = _samples.size();
    std::size_t writeAt = _writeAt.load(std::memory_order_relaxed);
    const std::size_t readAt = _readAt.load(std::memory_order_acquire);
    // Adding size first keeps the unsigned subtraction from wrapping. With size 5, readAt 1 and
    // writeAt 3, 2 are queued and 2 free.
    const std::size_t free = (readAt + size - writeAt - 1) % size;
    const std::size_t count = std::min(free, samples.size());
    for (std::size_t i = 0; i < count; ++i) {
        _samples[writeAt] = samples[i];
        writeAt = (writeAt + 1) % size;
    }
    // Released after the copy, so a reader that acquires this index also sees the samples before
    // it.
    _writeAt.store(writeAt, std::memory_order_release);
    return count;
}

void SampleRing::DropQueued() {
    _dropRequested.store(true, std::memory_order_release);
}

std::size_t SampleRing::Read(std::span<float> out) {
    const std::size_t size = _samples.size();
    const std::size_t writeAt = _writeAt.load(std::memory_order_acquire);
    std::size_t readAt = _readAt.load(std::memory_order_relaxed);
    // Only the reader moves _readAt, so a drop is a flag, taken and cleared in one step; this read
    // then yields silence.
    if (_dropRequested.exchange(false, std::memory_order_acq_rel)) {
        readAt = writeAt;
    }
    const std::size_t queued = (writeAt + size - readAt) % size;
    const std::size_t count = std::min(queued, out.size());
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = _samples[readAt];
        readAt = (readAt + 1) % size;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
    // Stored last, so the writer cannot reuse slots still being copied.
    _readAt.store(readAt, std::memory_order_release);
    return count;
}

}  // namespace Engine::Audio
