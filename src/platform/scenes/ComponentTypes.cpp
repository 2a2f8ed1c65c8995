/*
 * Keeps the registered component types in one list and searches it in registration order, by name
 * or by C++ type. Add rejects duplicates, so either key leads to at most one entry. Entries stay
 * at their address, but pointers to a check or to field names point into an entry's vectors and
 * can dangle once more are added there.
 */
#include "platform/scenes/ComponentTypes.h"

#include <algorithm>
#include <memory>

#include "platform/core/Component.h"

namespace Engine {
namespace {

// Each type its own block, so that a pointer to one stays valid as more are added.
std::vector<std::unique_ptr<ComponentType>>& Registry() {
    static std::vector<std::unique_ptr<ComponentType>> types;
    return types;
}

}  // namespace

// The first entry wins if a name is listed twice.
ComponentType::BoundOperation ComponentType::FindOperation(std::string_view operation) const {
    for (const auto& [operationName, call] : operations) {
        if (operationName == operation) {
            return call;
        }
    }
    return nullptr;
}

// The reverse of FindOperation, comparing function pointers. The view refers to the string stored
// in the entry.
std::string_view ComponentType::OperationName(BoundOperation operation) const {
    for (const auto& [operationName, call] : operations) {
        if (call == operation) {
            return operationName;
        }
    }
    return {};
}

const ComponentCheck* ComponentType::FindCheck(std::string_view check) const {
    for (const ComponentCheck& entry : checks) {
        if (entry.name == check) {
            return &entry;
        }
    }
    return nullptr;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    for (const auto& type : Registry()) {
        if (type->name == name) {
            return type.get();
        }
    }
    return nullptr;
}

// typeid on the reference gives the object's actual class, so an unregistered subclass gives null
// even when its base is registered.
const ComponentType* ComponentTypes::Find(const Component& component) {
    return FindMutable(typeid(component));
}

ComponentType* ComponentTypes::FindMutable(std::type_index type) {
    for (const auto& entry : Registry()) {
        if (entry->type == type) {
            return entry.get();
        }
    }
    return nullptr;
}

// Both keys are tested before anything is stored, so a throw leaves the registry as it was.
void ComponentTypes::Add(ComponentType type) {
    if (Find(type.name) != nullptr) {
        throw DuplicateComponentType("component type '" + type.name + "' is registered twice");
    }
    if (const ComponentType* same = FindMutable(type.type)) {
        throw DuplicateComponentType("component type '" + type.name +
                                     "' is the C++ type already registered as '" + same->name +
                                     "'");
    }
    Registry().push_back(std::make_unique<ComponentType>(std::move(type)));
}

std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> names;
    for (const auto& type : Registry()) {
        names.push_back(type->name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Asks isA instead of comparing types, so names given for a base also serve its subclasses. If
// both name the same field, the type registered first wins, not the more derived one.
const NumberNames* ComponentTypes::FieldNames(const Component& component, std::string_view field) {
    for (const auto& type : Registry()) {
        for (const FieldNumberNames& named : type->fieldNames) {
            if (named.field == field && type->isA(component)) {
                return &named.names;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
