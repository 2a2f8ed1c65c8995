#include "platform/audio/Sounds.h"

#include <cmath>
#include <utility>

#include "platform/audio/SoundSynthesis.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine::Audio {

void Sounds::Define(std::string name, const SoundRecipe& recipe) {
    // A scene loaded afresh defines its sounds again: the samples made for them still serve.
    if (const auto known = _recipes.find(name);
        known != _recipes.end() && known->second == recipe) {
        return;
    }
    if (_output) {
        Make(name, recipe);
    }
    _recipes.insert_or_assign(std::move(name), recipe);
}

void Sounds::Make(const std::string& name, const SoundRecipe& recipe) {
    _made.insert_or_assign(name, std::make_shared<const std::vector<float>>(
                                     Synthesize(recipe, _output->SampleRate())));
}

void Sounds::Play(std::string_view name) {
    if (!_recipes.contains(name)) {
        if (_reportedUnknown.emplace(name).second) {
            Log::Error("No sound effect named '" + std::string(name) + "'");
        }
        return;
    }
    if (!_enabled || !_output) {
        return;
    }
    _mixer.Start(_made.find(name)->second);
}

void Sounds::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        _mixer.Stop();
        if (_output) {
            _output->DropQueued();
        }
    }
}

void Sounds::Attach(std::unique_ptr<SoundOutput> output) {
    _mixer.Stop();
    _made.clear();
    _output = std::move(output);
    _mixed = 0;
    // The output starts with the frame that is about to run.
    _startTime = _world.GetTime().time;
    if (_output) {
        for (const auto& [name, recipe] : _recipes) {
            Make(name, recipe);
        }
    }
}

void Sounds::Render() {
    if (!_output) {
        return;
    }
    // Counted from the run's clock, not added up frame by frame, so that rounding never drifts.
    const auto due = static_cast<std::int64_t>(
        std::llround((_world.GetTime().time - _startTime) * _output->SampleRate()));
    if (due <= _mixed) {
        return;
    }
    _block.resize(static_cast<std::size_t>(due - _mixed));
    _mixer.Mix(_block);
    _output->Write(_block);
    _mixed = due;
}

}  // namespace Engine::Audio
