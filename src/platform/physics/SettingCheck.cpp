/*
 * Tests a setting before a component stores it. A good value returns true silently; a bad one goes
 * through Refuse, which logs and returns false, so callers assign only inside an if.
 */
#include "platform/physics/SettingCheck.h"

#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace Engine::SettingCheck {
namespace {

// The constant false lets the callers write "test || Refuse(...)": the error is logged only when
// the test fails, and the result is then false.
bool Refuse(const Component& component, std::string_view setting, std::string_view rule,
            std::string_view value) {
    Log::Error("'" + component.Name() + "': " + std::string(setting) + " must be " +
               std::string(rule) + ", got " + std::string(value) + "; the old value is kept");
    return false;
}

std::string Text(float value) {
    return std::to_string(value);
}

}  // namespace

bool Finite(const Component& component, std::string_view setting, Vector3 value) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) {
        return true;
    }
    return Refuse(component, setting, "finite",
                  "(" + Text(value.x) + ", " + Text(value.y) + ", " + Text(value.z) + ")");
}

// Both tests are needed: infinity would pass value >= 0, and isfinite alone would let -1 through.
// Zero is accepted.
bool NotNegative(const Component& component, std::string_view setting, float value) {
    return (std::isfinite(value) && value >= 0.0f) ||
           Refuse(component, setting, "finite and not negative", Text(value));
}

// As NotNegative, but 0 is refused too.
bool Positive(const Component& component, std::string_view setting, float value) {
    return (std::isfinite(value) && value > 0.0f) ||
           Refuse(component, setting, "finite and above 0", Text(value));
}

}  // namespace Engine::SettingCheck
