#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/tools/collections/PositionCheck.h"

namespace BaseModule::Tools::Collections::Detail {

// What the editable stack and queue share: items read, searched and removed at any position,
// position 0 being the oldest. Reading at or past the end gives T{} rather than failing; a negative
// position, or a missing one given to Remove, is a caller's fault and throws std::out_of_range,
// naming the container (Derived::Name), the position and the size.
template <class Derived, class T, class Storage>
class EditableItems {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    T Get(int index) const {
        if (index < 0) {
            ThrowOutOfRange(std::string(Derived::Name) + "::Get", index, _items.size());
        }
        const auto at = static_cast<std::size_t>(index);
        return at < _items.size() ? _items[at] : T{};
    }

    // The items after it move up by one.
    void Remove(int itemAtPosition) {
        if (itemAtPosition < 0 || static_cast<std::size_t>(itemAtPosition) >= _items.size()) {
            ThrowOutOfRange(std::string(Derived::Name) + "::Remove", itemAtPosition, _items.size());
        }
        _items.erase(_items.begin() + itemAtPosition);
    }

    // Removes the oldest item equal to `item`, if any. A template so that, for integer elements, a
    // plain int still picks the position overload above (an exact non-template match wins).
    template <class Item>
    requires ComparableTo<T, Item>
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

protected:
    Storage _items;
};

}  // namespace BaseModule::Tools::Collections::Detail
