#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/tools/collections/EditableItems.h"

namespace BaseModule::Tools::Collections {

// A last-in-first-out stack that can also be read, searched and edited at any depth: the window
// stack takes a window out from under others with it. Position 0 is the bottom (the oldest item),
// Count() - 1 the top. Reading past the top gives T{} rather than failing, because the window stack
// peeks before its first window is open.
template <class T>
class EditableStack : public Detail::EditableItems<EditableStack<T>, T, std::vector<T>> {
public:
    static constexpr std::string_view Name = "EditableStack";

    // Bottom first; a search over it finds the oldest match.
    const std::vector<T>& Items() const { return this->_items; }

    void Push(T item) { this->_items.push_back(std::move(item)); }

    // The top item, removed; T{} when the stack is empty.
    T Pop() {
        if (this->_items.empty()) {
            return T{};
        }
        T top = std::move(this->_items.back());
        this->_items.pop_back();
        return top;
    }

    // The top item; T{} when the stack is empty.
    T Peek() const { return this->_items.empty() ? T{} : this->_items.back(); }
};

}  // namespace BaseModule::Tools::Collections
