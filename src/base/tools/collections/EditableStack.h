#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/tools/collections/PositionCheck.h"

namespace BaseModule::Tools::Collections {

// A last-in-first-out stack that can also be read, searched and edited at any depth: the window
// stack takes a window out from under others with it. Position 0 is the bottom (the oldest item),
// Count() - 1 the top. Reading past the top gives T{} rather than failing, because the window stack
// peeks before its first window is open; a negative position is a caller's fault and throws.
template <class T>
class EditableStack {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    // Bottom first; a search over it finds the oldest match.
    const std::vector<T>& Items() const { return _items; }

    void Push(T item) { _items.push_back(std::move(item)); }

    // The top item, removed; T{} when the stack is empty.
    T Pop() {
        if (_items.empty()) {
            return T{};
        }
        T top = std::move(_items.back());
        _items.pop_back();
        return top;
    }

    // The top item; T{} when the stack is empty.
    T Peek() const { return _items.empty() ? T{} : _items.back(); }

    // The item at `index` from the bottom; T{} at or past Count(). Throws std::out_of_range for a
    // negative index.
    T Get(int index) const {
        if (index < 0) {
            Detail::ThrowOutOfRange("EditableStack::Get", index, _items.size());
        }
        const auto at = static_cast<std::size_t>(index);
        return at < _items.size() ? _items[at] : T{};
    }

    // Removes the item at that position from the bottom; the ones above move down. Throws
    // std::out_of_range, changing nothing, for a position outside 0 to Count() - 1.
    void Remove(int itemAtPosition) {
        if (itemAtPosition < 0 || static_cast<std::size_t>(itemAtPosition) >= _items.size()) {
            Detail::ThrowOutOfRange("EditableStack::Remove", itemAtPosition, _items.size());
        }
        _items.erase(_items.begin() + itemAtPosition);
    }

    // Removes the oldest item equal to `item`, if any. A template so that, for integer elements, a
    // plain int still picks the position overload above (an exact non-template match wins).
    template <class Item>
    requires Detail::ComparableTo<T, Item>
    void Remove(const Item& item) {
        const auto found = std::find_if(_items.begin(), _items.end(),
                                        [&](const T& element) { return element == item; });
        if (found != _items.end()) {
            _items.erase(found);
        }
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

private:
    std::vector<T> _items;
};

}  // namespace BaseModule::Tools::Collections
