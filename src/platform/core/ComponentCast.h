#pragma once

#include <concepts>

#include "platform/core/Component.h"

namespace Engine {

// Classes written as ComponentOf<T, ...> or ComponentBaseOf<T, ...>, which carry a kind of their
// own.
template <class T>
concept HasOwnComponentKind = requires {
    typename T::ComponentKindOwner;
}
&&std::same_as<typename T::ComponentKindOwner, T>;

// The component as a T, or null: what dynamic_cast says, found faster. Looking a type up among an
// object's components mostly meets components of other types, and telling those apart through
// RTTI compares type names letter by letter. A class with a kind of its own is in the kind chain
// of every component that is one (see ComponentKind.h): a few integer compares turn the others
// away, the type of the matching link confirms, and the cast is then a static one. Classes
// without a kind of their own (interfaces, bases written on Component itself) take the real cast.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (HasOwnComponentKind<T>) {
        if (component == nullptr) {
            return nullptr;
        }
        const std::uint64_t wanted = ComponentKind<T>();
        for (const ComponentKindLink* link = component->KindChain(); link != nullptr;
             link = link->up) {
            if (link->kind == wanted && *link->type == typeid(T)) {
                return static_cast<T*>(component);
            }
        }
        return nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace Engine
