#pragma once

namespace BaseModule::Tools {

// A closed range of floats, both ends included; a value record that components keep as a
// scene-configured field.
struct LimitsF {
    template <class V>
    void Fields(V& v) {
        v.Field("min", min);
        v.Field("max", max);
    }

    float min = 0.0f;
    float max = 0.0f;

    float Avarage() const { return (min + max) * 0.5f; }
    bool InLimmits(float value) const { return min <= value && value <= max; }

    bool operator==(const LimitsF&) const = default;
};

}  // namespace BaseModule::Tools
