#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/resources/JsonValue.h"

namespace Examples {

// Input that the example cannot use; the message names what is wrong and where.
class BadInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads all of `in` as one JSON document.
Engine::JsonValue ReadJsonInput(std::istream& in);

// The value at `path` (used in messages, like "vertices[2].position[0]") as a float that fits a
// 32-bit float; anything else is BadInput.
float ReadFloat(const Engine::JsonValue& value, const std::string& path);
// A whole number from `min` to `max`.
std::int32_t ReadInt(const Engine::JsonValue& value, const std::string& path, std::int32_t min,
                     std::int32_t max);
bool ReadBool(const Engine::JsonValue& value, const std::string& path);
const std::string& ReadString(const Engine::JsonValue& value, const std::string& path);
// An array of exactly `count` elements.
const Engine::JsonValue& ReadArray(const Engine::JsonValue& value, const std::string& path,
                                   std::size_t count);
// An array of any length.
const Engine::JsonValue& ReadArray(const Engine::JsonValue& value, const std::string& path);

// The shortest text that reads back as the same float; null for what JSON cannot hold.
std::string FormatNumber(float value);

// Runs `body` on standard input and output. Bad input is one line on stderr, "<name>: <what is
// wrong>", and exit status 2; success is exit status 0.
int RunExample(std::string_view name,
               const std::function<void(std::istream&, std::ostream&)>& body);

}  // namespace Examples
