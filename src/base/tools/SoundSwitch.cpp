/*
 * Carries the stored sound setting to the world's Sounds service, first by a direct call during
 * construction, then through a subscription to the storage event.
 */
#include "base/tools/SoundSwitch.h"

#include "base/tools/Storage.h"
#include "platform/audio/Sounds.h"
#include "platform/core/World.h"

namespace BaseModule::Tools {

SoundSwitch::SoundSwitch(Engine::World& world) : _world(world) {
    OnSoundEnableChanged(Storage::SoundsEnabled());
    Storage::OnSoundEnableChanged.Subscribe<&SoundSwitch::OnSoundEnableChanged>(this);
}

SoundSwitch::~SoundSwitch() {
    // The event is static and can outlive this object, so the subscription has to end here.
    Storage::OnSoundEnableChanged.Unsubscribe<&SoundSwitch::OnSoundEnableChanged>(this);
}

void SoundSwitch::OnSoundEnableChanged(bool enabled) {
    _world.Service<Engine::Audio::Sounds>().SetEnabled(enabled);
}

}  // namespace BaseModule::Tools
