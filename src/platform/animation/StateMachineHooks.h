#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/StateMachineHook.h"

namespace Engine {

// The names that "enter" lists may use, each with a factory for new instances. Register them
// before a controller that uses them is given to an animator: that is when instances are made and
// unknown names are reported.
class StateMachineHooks {
public:
    using Factory = std::function<std::unique_ptr<StateMachineHook>()>;

    // A second registration under the same name replaces the first.
    static void Register(std::string name, Factory factory);
    static void Unregister(std::string_view name);
    static bool IsRegistered(std::string_view name);
    // A new instance, or nullptr when nothing is registered under `name`.
    static std::unique_ptr<StateMachineHook> Create(std::string_view name);
};

}  // namespace Engine
