/*
 * Files components into per-class lists and takes them out again without searching. Add stores in
 * each filed component a pointer to its list and its position there, and Remove relies on both.
 */
#include "platform/core/ComponentIndex.h"

#include "platform/core/Component.h"

namespace Engine {

void ComponentIndex::Add(Component& component) {
    const ComponentKindLink* chain = component.KindChain();
    if (chain == nullptr || component._indexMembers != nullptr) {
        return;
    }
    auto [entry, isNewClass] = _byClass.try_emplace(chain);
    Members& members = entry->second;
    if (isNewClass) {
        for (const ComponentKindLink* link = chain; link != nullptr; link = link->up) {
            _families[link->kind].push_back(&members);
        }
    }
    component._indexMembers = &members;
    component._indexPosition = members.size();
    members.push_back(&component);
}

void ComponentIndex::Remove(Component& component) {
    Members* members = component._indexMembers;
    if (members == nullptr) {
        return;
    }
    // The last component fills the gap: removing position 1 of 4 moves position 3 there. If the
    // component is itself the last, these writes change nothing.
    Component* last = members->back();
    (*members)[component._indexPosition] = last;
    last->_indexPosition = component._indexPosition;
    members->pop_back();
    component._indexMembers = nullptr;
}

}  // namespace Engine
