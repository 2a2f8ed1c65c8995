#pragma once

#include <cstdint>

namespace BaseModule::Tools {

// A closed range of integers, both ends included; a value record that components keep as a
// scene-configured field.
struct LimitsInt {
    template <class V>
    void Fields(V& v) {
        v.Field("min", min);
        v.Field("max", max);
    }

    std::int32_t min = 0;
    std::int32_t max = 0;

    // The midpoint in integer arithmetic, rounded toward zero: 1 and 2 give 1, not 1.5.
    float Avarage() const;
    // Uniform from min to max, both included, from the shared generator. With max below min the
    // range is empty and the draw is min.
    std::int32_t Random() const;
    bool InLimmits(std::int32_t value) const { return min <= value && value <= max; }

    bool operator==(const LimitsInt&) const = default;
};

}  // namespace BaseModule::Tools
