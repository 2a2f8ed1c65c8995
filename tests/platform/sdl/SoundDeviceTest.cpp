#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/backends/sdl/SoundDevice.h"

namespace Engine::Sdl {
namespace {

// SDL's disk driver plays to a file, at the pace of a real device: what reaches it is what a
// speaker would have played.
TEST(SoundDeviceTest, WhatIsWrittenIsPlayedAndWhatIsDroppedIsNot) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("boxing-sound-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::unique_ptr<SoundDevice> device = SoundDevice::Open();
        ASSERT_NE(device, nullptr);
        device->Write(std::vector<float>(SoundDevice::Rate / 20, 0.5f));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        device->Write(std::vector<float>(SoundDevice::Rate / 5, 0.25f));
        device->DropQueued();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<float> played;
    for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        played.push_back(sample);
    }
    std::filesystem::remove(file);
    std::size_t loud = 0;
    std::size_t quiet = 0;
    for (const float sample : played) {
        loud += sample == 0.5f ? 1 : 0;
        quiet += sample == 0.25f ? 1 : 0;
    }
    EXPECT_EQ(loud, static_cast<std::size_t>(SoundDevice::Rate / 20));
    // The second write may have been read in part before it was dropped, never in full.
    EXPECT_LT(quiet, static_cast<std::size_t>(SoundDevice::Rate / 5));
}

}  // namespace
}  // namespace Engine::Sdl
