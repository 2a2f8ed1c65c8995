#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundOutput.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/WorldService.h"

namespace Engine {
class World;
}

namespace Engine::Audio {

// The world's sound effects: named sounds made from recipes, played on request, mixed once a
// frame by game time and handed to the run's output. The frame that is `t` seconds of game time
// into the run is heard `t` seconds into the output, whatever the frames cost to compute.
//
// A run without an output (headless) makes and mixes nothing: playing is then free. The front end
// that has a sound device attaches it; the recipes are made into samples at its rate.
class Sounds : public WorldService {
public:
    explicit Sounds(World& world) : _world(world) {}

    // Adds (or replaces) the sound `name`; made at once when an output is attached, and not again
    // when the same recipe comes again.
    void Define(std::string name, const SoundRecipe& recipe);
    // Starts the sound `name` from the next mix on. An unknown name is logged once, as an error.
    void Play(std::string_view name);

    // Switched off, every sound stops at once, what the output still holds is dropped, and no
    // sound starts until it is switched on again.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    // The output from now on (an empty one: none); the samples mixed so far are not replayed.
    void Attach(std::unique_ptr<SoundOutput> output);
    SoundOutput* Output() const { return _output.get(); }

    // Mixes the samples of the frame that has just run.
    void Render() override;

private:
    void Make(const std::string& name, const SoundRecipe& recipe);

    World& _world;
    std::unique_ptr<SoundOutput> _output;
    std::map<std::string, SoundRecipe, std::less<>> _recipes;
    std::map<std::string, Mixer::Samples, std::less<>> _made;
    std::set<std::string, std::less<>> _reportedUnknown;
    Mixer _mixer;
    std::vector<float> _block;
    // Samples written so far, against the game time they stand for.
    std::int64_t _mixed = 0;
    double _startTime = 0.0;
    bool _enabled = true;
};

}  // namespace Engine::Audio
