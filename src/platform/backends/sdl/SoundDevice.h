#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/SampleRing.h"
#include "platform/audio/SoundOutput.h"

namespace Engine::Sdl {

// The machine's sound device through SDL's audio, fed from the frame loop through a ring of
// samples that SDL's audio thread drains. The frame loop never waits for the device, nor the
// device for a frame: a late frame is a moment of silence, not a stutter of the picture.
class SoundDevice : public Audio::SoundOutput {
public:
    static constexpr int Rate = 48000;
    // How far the frame loop may run ahead of what is heard: a few frames' worth, so that a
    // sound switched off or started is heard within that much.
    static constexpr double BufferSeconds = 0.25;
    // How far ahead of the device the frame loop starts: two pulls of the device.
    static constexpr double LeadSeconds = 0.04;

    // The device, or nothing when SDL has none to open (a machine without sound): the game then
    // plays in silence. Which device follows SDL_AUDIODRIVER ("disk" writes the samples to a
    // file), else `driver` where one is given, else SDL's choice of the machine's.
    static std::unique_ptr<SoundDevice> Open(const char* driver = nullptr);

    // Only Open makes one.
    class Key {
        friend class SoundDevice;
        Key() = default;
    };
    explicit SoundDevice(Key);
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    int SampleRate() const override { return Rate; }
    void Write(std::span<const float> samples) override;
    void DropQueued() override;

private:
    static void Pull(void* self, std::uint8_t* stream, int length);

    Audio::SampleRing _ring;
    std::uint32_t _device = 0;
};

}  // namespace Engine::Sdl
