/*
 * Makes JSON values and hands their contents back by kind. Each factory sets the kind and at most
 * one payload, and the accessors test that kind first, so a caller learns of a mismatch from an
 * empty result and never reads another kind's default. Arrays and objects start empty.
 */
#include "platform/resources/JsonValue.h"

#include <utility>

namespace Engine {

JsonValue JsonValue::Boolean(bool value) {
    JsonValue made(Kind::Boolean);
    made._boolean = value;
    return made;
}

JsonValue JsonValue::Number(double value) {
    JsonValue made(Kind::Number);
    made._number = value;
    return made;
}

JsonValue JsonValue::String(std::string value) {
    JsonValue made(Kind::String);
    made._string = std::move(value);
    return made;
}

JsonValue JsonValue::Array() {
    return JsonValue(Kind::Array);
}

JsonValue JsonValue::Object() {
    return JsonValue(Kind::Object);
}

// Written with an article so that it drops straight into a sentence. The return after the switch
// covers a value outside the enumeration.
std::string_view JsonValue::KindName() const {
    switch (_kind) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

std::optional<bool> JsonValue::AsBoolean() const {
    if (_kind != Kind::Boolean) {
        return std::nullopt;
    }
    return _boolean;
}

std::optional<double> JsonValue::AsNumber() const {
    if (_kind != Kind::Number) {
        return std::nullopt;
    }
    return _number;
}

const std::string* JsonValue::AsString() const {
    return _kind == Kind::String ? &_string : nullptr;
}

// Searches from the back so that a repeated name gives its last value: names a, b, a match "a" at
// index 2. Names and elements share indexes; an array has no names, so the result is null.
const JsonValue* JsonValue::Member(std::string_view name) const {
    for (std::size_t i = _names.size(); i-- > 0;) {
        if (_names[i] == name) {
            return &_elements[i];
        }
    }
    return nullptr;
}

}  // namespace Engine
