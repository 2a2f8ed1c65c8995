#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <span>

#include "base/tools/collections/PositionCheck.h"

namespace BaseModule::Tools::Collections {

// A first-in-first-out queue that can also be read, searched and edited at any position. Position 0
// is the head (the oldest item). Reading from an empty queue or past its end gives T{}; a negative
// or missing position given to Remove is a caller's fault and throws.
template <class T>
class EditableQueue {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    void Enqueue(T item) { _items.push_back(std::move(item)); }
    // Appends all of `items` in their order.
    void Enqueue(std::span<const T> items) {
        _items.insert(_items.end(), items.begin(), items.end());
    }

    // The head item, removed; T{} when the queue is empty.
    T Dequeue() {
        if (_items.empty()) {
            return T{};
        }
        T head = std::move(_items.front());
        _items.pop_front();
        return head;
    }

    // The head item, left in place (the same as Get(0)); T{} when the queue is empty.
    T Pop() const { return _items.empty() ? T{} : _items.front(); }

    // The item at `indx` from the head; T{} at or past Count(). Throws std::out_of_range for a
    // negative index.
    T Get(int indx) const {
        if (indx < 0) {
            Detail::ThrowOutOfRange("EditableQueue::Get", indx, _items.size());
        }
        const auto at = static_cast<std::size_t>(indx);
        return at < _items.size() ? _items[at] : T{};
    }

    // Removes the item at that position from the head. Throws std::out_of_range, changing nothing,
    // for a position outside 0 to Count() - 1.
    void Remove(int itemAtPosition) {
        if (itemAtPosition < 0 || static_cast<std::size_t>(itemAtPosition) >= _items.size()) {
            Detail::ThrowOutOfRange("EditableQueue::Remove", itemAtPosition, _items.size());
        }
        _items.erase(_items.begin() + itemAtPosition);
    }

    // Removes the oldest item equal to `item`, if any. A template for the same reason as in
    // EditableStack: with integer elements a plain int means a position.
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

    void Clear() { _items.clear(); }

private:
    std::deque<T> _items;
};

}  // namespace BaseModule::Tools::Collections
