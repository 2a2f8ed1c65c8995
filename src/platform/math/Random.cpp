#include "platform/math/Random.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

std::uint32_t EntropySeed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

}  // namespace

Random::Random() : _engine(EntropySeed()) {}

Random::Random(std::uint32_t seed) : _engine(seed) {}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive > maxExclusive) {
        throw std::invalid_argument("Random::Range: minInclusive " + std::to_string(minInclusive) +
                                    " is greater than maxExclusive " +
                                    std::to_string(maxExclusive));
    }
    // The span of two ints always fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    if (span == 0) {
        return minInclusive;
    }
    // Draws in the incomplete last block of `span` values are thrown back, so that every result
    // is equally likely.
    const std::uint64_t outcomes = std::uint64_t{1} << 32;
    const std::uint64_t limit = outcomes - outcomes % span;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(_engine());
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 bits fill a float's significand exactly, so every value is representable and below 1.
    const auto bits = static_cast<std::uint32_t>(_engine()) >> 8;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace Engine
