#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A JSON document as plain values, so that code above the engine layer reads data files without
// seeing the parser. Read-only: ReadJson builds them.
class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue Boolean(bool value);
    static JsonValue Number(double value);
    static JsonValue String(std::string value);
    static JsonValue Array();
    static JsonValue Object();

    Kind GetKind() const { return _kind; }
    // "null", "a boolean", "a number", "a string", "an array", "an object": for error messages.
    std::string_view KindName() const;

    std::optional<bool> AsBoolean() const;
    std::optional<double> AsNumber() const;
    // Empty unless this is a string.
    const std::string* AsString() const;

    // The elements of an array or the member values of an object, in document order; empty for
    // every other kind.
    const std::vector<JsonValue>& Elements() const { return _elements; }
    // The member of an object by name, or nothing (also for every other kind). A name that the
    // document repeats gives its last value, as most readers do.
    const JsonValue* Member(std::string_view name) const;
    // Member names of an object, matching Elements() one for one.
    const std::vector<std::string>& MemberNames() const { return _names; }

private:
    // The reader's document builder, the only code that adds elements and members.
    friend class JsonBuilder;

    explicit JsonValue(Kind kind) : _kind(kind) {}

    Kind _kind = Kind::Null;
    bool _boolean = false;
    double _number = 0.0;
    std::string _string;
    std::vector<JsonValue> _elements;
    std::vector<std::string> _names;
};

}  // namespace Engine
