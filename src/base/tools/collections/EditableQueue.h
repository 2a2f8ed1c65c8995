#pragma once

#include <deque>
#include <span>
#include <string_view>
#include <utility>

#include "base/tools/collections/EditableItems.h"

namespace BaseModule::Tools::Collections {

// A first-in-first-out queue that can also be read, searched and edited at any position. Position 0
// is the head (the oldest item). Reading from an empty queue or past its end gives T{}.
template <class T>
class EditableQueue : public Detail::EditableItems<EditableQueue<T>, T, std::deque<T>> {
public:
    static constexpr std::string_view Name = "EditableQueue";

    void Enqueue(T item) { this->_items.push_back(std::move(item)); }
    // Appends all of `items` in their order.
    void Enqueue(std::span<const T> items) {
        this->_items.insert(this->_items.end(), items.begin(), items.end());
    }

    // The head item, removed; T{} when the queue is empty.
    T Dequeue() {
        if (this->_items.empty()) {
            return T{};
        }
        T head = std::move(this->_items.front());
        this->_items.pop_front();
        return head;
    }

    // The head item, left in place (the same as Get(0)); T{} when the queue is empty.
    T Pop() const { return this->_items.empty() ? T{} : this->_items.front(); }

    void Clear() { this->_items.clear(); }
};

}  // namespace BaseModule::Tools::Collections
