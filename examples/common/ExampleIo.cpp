/*
 * Turns JSON from a stream into checked C++ values and reports input it cannot use in one uniform
 * way. The readers take a parsed value and its path, and throw BadInput with that path in the
 * message when the kind or range is wrong. RunExample catches that exception around the whole
 * body, so the code in between needs no error handling of its own.
 */
#include "common/ExampleIo.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>

#include "platform/resources/JsonReader.h"

namespace Examples {

using Engine::JsonValue;

JsonValue ReadJsonInput(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::JsonReadResult read = Engine::ReadJson(text, "standard input");
    if (!read.document) {
        throw BadInput(read.error);
    }
    return std::move(*read.document);
}

float ReadFloat(const JsonValue& value, const std::string& path) {
    const std::optional<double> number = value.AsNumber();
    if (!number) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not a number");
    }
    // Checked while still a double, because converting a value beyond float's range is undefined:
    // 1e39 is refused here.
    if (!std::isfinite(*number) || std::fabs(*number) > std::numeric_limits<float>::max()) {
        throw BadInput(path + " is out of the range of a 32-bit float");
    }
    return static_cast<float>(*number);
}

std::int32_t ReadInt(const JsonValue& value, const std::string& path, std::int32_t min,
                     std::int32_t max) {
    const std::optional<double> number = value.AsNumber();
    if (!number) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not a number");
    }
    // Comparing with the floor refuses fractions such as 2.5, and the limits are tested before the
    // cast so that it cannot overflow.
    if (*number != std::floor(*number) || *number < min || *number > max) {
        throw BadInput(path + " must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max));
    }
    return static_cast<std::int32_t>(*number);
}

bool ReadBool(const JsonValue& value, const std::string& path) {
    const std::optional<bool> flag = value.AsBoolean();
    if (!flag) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not true or false");
    }
    return *flag;
}

const std::string& ReadString(const JsonValue& value, const std::string& path) {
    const std::string* text = value.AsString();
    if (text == nullptr) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not a string");
    }
    return *text;
}

// Hands back the same value it was given, so a call can be chained into Elements().
const JsonValue& ReadArray(const JsonValue& value, const std::string& path) {
    if (value.GetKind() != JsonValue::Kind::Array) {
        throw BadInput(path + " is " + std::string(value.KindName()) + ", not an array");
    }
    return value;
}

const JsonValue& ReadArray(const JsonValue& value, const std::string& path, std::size_t count) {
    // The kind comes first: an object has elements too, and one with the right count would
    // otherwise pass.
    ReadArray(value, path);
    if (value.Elements().size() != count) {
        throw BadInput(path + " has " + std::to_string(value.Elements().size()) +
                       " elements, not " + std::to_string(count));
    }
    return value;
}

std::string FormatNumber(float value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char buffer[32];
    // Writes no terminating zero, hence the string built from the two ends. 0.1f comes out as 0.1.
    const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return error == std::errc{} ? std::string(buffer, end) : "null";
}

int RunExample(std::string_view name,
               const std::function<void(std::istream&, std::ostream&)>& body) {
    // Only BadInput becomes exit status 2; other exceptions pass through to the caller.
    try {
        body(std::cin, std::cout);
    } catch (const BadInput& bad) {
        std::cerr << name << ": " << bad.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace Examples
