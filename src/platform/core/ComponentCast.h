#pragma once

#include <concepts>

#include "platform/core/Component.h"

namespace Engine {

// Classes written as ComponentOf<T, ...>, which carry a kind of their own.
template <class T>
concept HasOwnComponentKind = requires {
    typename T::ComponentKindOwner;
}
&&std::same_as<typename T::ComponentKindOwner, T>;

// The component as a T, or null: what dynamic_cast says, found faster. Looking a type up among an
// object's components mostly meets components of other types, and telling those apart through
// RTTI compares type names letter by letter; a component's kind chain (Component::MayBeKind)
// turns them away with a few integer compares, and only a likely match pays for the real cast.
// Classes without a kind of their own (abstract bases such as Graphic, interfaces) take the
// real cast every time.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (HasOwnComponentKind<T>) {
        if (component == nullptr || !component->MayBeKind(ComponentKind<T>())) {
            return nullptr;
        }
    }
    return dynamic_cast<T*>(component);
}

}  // namespace Engine
