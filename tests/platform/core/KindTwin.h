#pragma once

#include <cstdint>

namespace Engine {

class Component;
class SceneObject;

// A component of a class named Twin in an anonymous namespace of another file than the test's own
// Twin: both classes have the same mangled name, so the same kind, and are still two classes.
Component& AddTwinFromAnotherFile(SceneObject& object);
std::uint64_t TwinKindFromAnotherFile();

}  // namespace Engine
