/*
 * Keeps one process-wide map from hook names to factories, which registration fills and Create
 * reads to make instances.
 */
#include "platform/animation/StateMachineHooks.h"

#include <map>

namespace Engine {
namespace {
// Built on first call, so a registration during static initialization finds it ready. std::less<>
// allows lookup by string_view without building a string.
std::map<std::string, StateMachineHooks::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineHooks::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void StateMachineHooks::Register(std::string name, Factory factory) {
    Factories().insert_or_assign(std::move(name), std::move(factory));
}

void StateMachineHooks::Unregister(std::string_view name) {
    if (auto found = Factories().find(name); found != Factories().end()) {
        Factories().erase(found);
    }
}

bool StateMachineHooks::IsRegistered(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

std::unique_ptr<StateMachineHook> StateMachineHooks::Create(std::string_view name) {
    const auto found = Factories().find(name);
    // An empty factory counts as registered, yet calling it would throw, so it gives nullptr too.
    if (found == Factories().end() || !found->second) {
        return nullptr;
    }
    return found->second();
}

}  // namespace Engine
