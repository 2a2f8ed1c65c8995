#pragma once

#include <span>

namespace Engine::Audio {

// Where the mixed sound goes: a sound device (the SDL front end's), or whatever a test listens
// with. Called on the frame loop's thread only; it must never keep a frame waiting.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    virtual int SampleRate() const = 0;
    // The next samples, mono, in [-1, 1].
    virtual void Write(std::span<const float> samples) = 0;
    // Throws away what has been written and not yet heard, so that a silence starts at once.
    virtual void DropQueued() = 0;
};

}  // namespace Engine::Audio
