#include "platform/backends/sdl/SoundDevice.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Engine::Sdl {

SoundDevice::SoundDevice(Key) : _ring(static_cast<std::size_t>(Rate * BufferSeconds)) {}

std::unique_ptr<SoundDevice> SoundDevice::Open(const char* driver) {
    // At the hint's normal priority, so that SDL_AUDIODRIVER in the environment still wins.
    if (driver != nullptr) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<SoundDevice>(Key{});
    SDL_AudioSpec wanted{};
    wanted.freq = Rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    // About 20 ms a pull: short enough to follow the frames closely.
    wanted.samples = 1024;
    wanted.callback = &SoundDevice::Pull;
    wanted.userdata = device.get();
    // SDL converts to whatever the device takes.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->_device == 0) {
        Log::Info(std::string("Playing without sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A lead of silence, so that a frame a little late does not leave the device without samples.
    device->_ring.Write(std::vector<float>(static_cast<std::size_t>(Rate * LeadSeconds), 0.0f));
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

SoundDevice::~SoundDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundDevice::Write(std::span<const float> samples) {
    _ring.Write(samples);
}

void SoundDevice::DropQueued() {
    _ring.DropQueued();
}

// On SDL's audio thread.
void SoundDevice::Pull(void* self, std::uint8_t* stream, int length) {
    auto& device = *static_cast<SoundDevice*>(self);
    device._ring.Read(
        {reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
}

}  // namespace Engine::Sdl
