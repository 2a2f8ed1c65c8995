#pragma once

#include "platform/core/WorldService.h"

namespace Engine {
class World;
}

namespace BaseModule::Tools {

// Keeps the world's sound effects to the player's choice (Storage::SoundsEnabled): off from the
// start when the stored choice is off, and silent at once when it is switched off. Made on first
// use (world.Service<SoundSwitch>()), it follows the choice for as long as the world lives.
class SoundSwitch : public Engine::WorldService {
public:
    explicit SoundSwitch(Engine::World& world);
    ~SoundSwitch() override;
    SoundSwitch(const SoundSwitch&) = delete;
    SoundSwitch& operator=(const SoundSwitch&) = delete;

private:
    void OnSoundEnableChanged(bool enabled);

    Engine::World& _world;
};

}  // namespace BaseModule::Tools
