#pragma once

#include <string_view>

#include "platform/math/Vector3.h"

namespace Engine {

class Component;

// A value that is not a number or out of range would spread through the simulation to every body
// it touches, so the physics components refuse one with an error naming the object and the
// setting, and keep what they had.
namespace SettingCheck {

bool Finite(const Component& component, std::string_view setting, Vector3 value);
bool NotNegative(const Component& component, std::string_view setting, float value);
bool Positive(const Component& component, std::string_view setting, float value);

}  // namespace SettingCheck
}  // namespace Engine
