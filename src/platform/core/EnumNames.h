#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// The names of an enumeration's values, declared once beside the enumeration and used wherever a
// value is read, written, printed or refused: scene files give enumerations by name, a dump writes
// the names, and an error lists them. An enumeration says its names with a function found by
// argument-dependent lookup, in its own namespace:
//
//     enum class ShapeType { Box, Sphere, Capsule };
//     constexpr auto EnumNamesOf(ShapeType) {
//         return Engine::EnumTable<ShapeType, 3>{"ShapeType", {{{ShapeType::Box, "Box"},
//                                                             {ShapeType::Sphere, "Sphere"},
//                                                             {ShapeType::Capsule, "Capsule"}}}};
//     }
//
// An enumeration that is an open set of numbers (an id a game fills in) says so instead:
//
//     constexpr bool EnumIsNumbered(PoolObjectType) { return true; }

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
struct EnumTable {
    // The enumeration's own name, for errors ("unknown ShapeType 'Capsul'").
    std::string_view typeName;
    std::array<EnumName<E>, N> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumNamesOf(value);
};

template <class E>
concept NumberedEnum = std::is_enum_v<E> && requires(E value) {
    { EnumIsNumbered(value) } -> std::same_as<bool>;
};

template <NamedEnum E>
constexpr auto EnumNames() {
    return EnumNamesOf(E{});
}

// No value and no name is given twice: a table that fails this does not compile where it is used.
template <NamedEnum E>
constexpr bool EnumNamesAreDistinct() {
    constexpr auto table = EnumNames<E>();
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        for (std::size_t j = i + 1; j < table.entries.size(); ++j) {
            if (table.entries[i].value == table.entries[j].value ||
                table.entries[i].name == table.entries[j].name) {
                return false;
            }
        }
    }
    return !table.entries.empty();
}

// The value's name; empty for a value the table does not name.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const EnumName<E>& entry : EnumNames<E>().entries) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumName<E>& entry : EnumNames<E>().entries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// An enumeration's names as numbers, or the names an integer field's values go by (window ids,
// which the base library keeps as integers and the game names): what scene files read and write.
struct NumberName {
    std::int64_t value;
    std::string_view name;
};

struct NumberNames {
    std::string_view typeName;
    std::span<const NumberName> names;

    std::string_view NameOf(std::int64_t value) const {
        for (const NumberName& entry : names) {
            if (entry.value == value) {
                return entry.name;
            }
        }
        return {};
    }
    std::optional<std::int64_t> ValueOf(std::string_view name) const {
        for (const NumberName& entry : names) {
            if (entry.name == name) {
                return entry.value;
            }
        }
        return std::nullopt;
    }
    // "Box, Sphere, Capsule", for errors.
    std::string List() const {
        std::string list;
        for (const NumberName& entry : names) {
            list += list.empty() ? "" : ", ";
            list += entry.name;
        }
        return list;
    }
};

template <NamedEnum E>
inline constexpr auto NumberNameTable = [] {
    constexpr auto table = EnumNames<E>();
    std::array<NumberName, table.entries.size()> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = {static_cast<std::int64_t>(table.entries[i].value), table.entries[i].name};
    }
    return numbers;
}();

template <NamedEnum E>
constexpr NumberNames NumberNamesOf() {
    static_assert(EnumNamesAreDistinct<E>(),
                  "an enumeration's names and values are each given once");
    return {EnumNames<E>().typeName, NumberNameTable<E>};
}

}  // namespace Engine
