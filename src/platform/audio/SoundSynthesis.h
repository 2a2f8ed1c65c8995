#pragma once

#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace Engine::Audio {

// The recipe's samples at `sampleRate`, mono, each in [-peak, peak], the loudest at peak (all 0
// for a recipe without layers). The same recipe and rate give the same samples, run after run.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate);

}  // namespace Engine::Audio
