#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentKind.h"

namespace Engine {

class Component;

// Every component on a world's objects, filed by class, so that "which components could be a
// T" is answered without walking every scene tree. A component is filed when it is attached or
// copied and taken out when it is freed. Which of the candidates are in a loaded scene, active,
// and first in the order of the trees is for the caller to tell (see World::FindFirstComponent):
// the index keeps no order, since reparenting, instantiating and loading reorder the trees.
//
// One list per class, so that a component is in exactly one and leaves it in constant time; a
// kind names the lists of every class whose chain has it, so a base class finds its derived ones.
class ComponentIndex {
public:
    ComponentIndex() = default;
    ComponentIndex(const ComponentIndex&) = delete;
    ComponentIndex& operator=(const ComponentIndex&) = delete;

    // Components of a class with no kind chain are not filed: no kind-keyed lookup can ask for
    // them (see ComponentCast.h).
    void Add(Component& component);
    // Needs no index: the component knows its list. Safe to call for one never filed.
    static void Remove(Component& component);

    // Calls visit(Component&) for every filed component whose class has `kind` in its chain,
    // and for the rare one that only shares the number; the caller confirms with ComponentCast.
    // `visit` must not add or remove components.
    template <class Visit>
    void ForEachOfKind(std::uint64_t kind, Visit&& visit) const {
        const auto family = _families.find(kind);
        if (family == _families.end()) {
            return;
        }
        for (const Members* members : family->second) {
            for (Component* component : *members) {
                visit(*component);
            }
        }
    }

private:
    using Members = std::vector<Component*>;

    // By the first link of the class's chain: one per class. Node-based, so the lists stay put
    // while more classes come; emptied lists stay for the next scene load to refill.
    std::unordered_map<const ComponentKindLink*, Members> _byClass;
    std::unordered_map<std::uint64_t, std::vector<const Members*>> _families;
};

}  // namespace Engine
