#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace BaseModule::Tools::Collections::Detail {

// The containers report a bad position the way the standard library does, naming the call, the
// position and the size, so that the message alone points at the fault.
[[noreturn]] inline void ThrowOutOfRange(std::string_view operation, int position,
                                         std::size_t count) {
    throw std::out_of_range(std::string(operation) + ": position " + std::to_string(position) +
                            " is out of range for " + std::to_string(count) + " items");
}

// Whether `item` can be looked for among elements of type T.
template <class T, class Item>
concept ComparableTo = requires(const T& element, const Item& item) {
    { element == item } -> std::convertible_to<bool>;
};

}  // namespace BaseModule::Tools::Collections::Detail
