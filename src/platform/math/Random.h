#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// A seedable source of uniform draws. The same seed gives the same sequence of draws on every
// platform: the bounded draws are made from the generator's raw output here rather than by the
// standard library's distributions, whose results differ between implementations.
class Random {
public:
    // Seeded from the system's entropy source: a different sequence each run.
    Random();
    explicit Random(std::uint32_t seed);

    // Starts the sequence of `seed` afresh.
    void SetSeed(std::uint32_t seed) { _engine.seed(seed); }

    // An integer from minInclusive up to but excluding maxExclusive; minInclusive when the two
    // are equal. A lower bound above the upper one is an error (std::invalid_argument).
    int Range(int minInclusive, int maxExclusive);
    // A float from minInclusive up to maxInclusive; either bound may be the larger one.
    float Range(float minInclusive, float maxInclusive);
    // A float from 0 up to but excluding 1.
    float Value();

    // The process-wide generator that callers without one of their own draw from. A host that
    // needs repeatable runs seeds it once at start-up.
    static Random& Shared();

private:
    std::mt19937 _engine;
};

}  // namespace Engine
