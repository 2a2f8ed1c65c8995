#include "platform/resources/JsonReader.h"

#include "platform/resources/JsonPath.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Builds JsonValues straight from the parser's events (SAX), so that no second tree is made, and
// refuses documents nested so deep that working through them could exhaust the stack.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    static constexpr std::size_t MaxDepth = 256;

    explicit JsonBuilder(std::string_view source) : _source(source) {}

    bool null() override { return Scalar(JsonValue()); }
    bool boolean(bool value) override { return Scalar(JsonValue::Boolean(value)); }
    bool number_integer(number_integer_t value) override {
        return Scalar(JsonValue::Number(static_cast<double>(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return Scalar(JsonValue::Number(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return Scalar(JsonValue::Number(value));
    }
    bool string(string_t& value) override { return Scalar(JsonValue::String(std::move(value))); }
    bool binary(binary_t& /*value*/) override {
        // Only the binary formats produce these; text never does.
        return Fail("binary data is not JSON text");
    }
    bool start_object(std::size_t /*elements*/) override {
        _path.StartObject();
        return Open(JsonValue::Object());
    }
    bool key(string_t& name) override {
        _path.Key(name);
        _key = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override {
        _path.StartArray();
        return Open(JsonValue::Array());
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& lastToken,
                     const nlohmann::detail::exception& problem) override {
        // The text is fine, the number is not: say which field holds it.
        if (problem.id == NumberOverflow) {
            const std::string path = _path.Path();
            return Fail((path.empty() ? std::string("the document") : path) + ": the number " +
                        lastToken + " is too large");
        }
        std::string what = problem.what();
        // "[json.exception.parse_error.101] parse error at line 1, ...": the tag means nothing
        // to whoever fixes the file.
        if (const std::size_t tagEnd = what.find("] ");
            !what.empty() && what.front() == '[' && tagEnd != std::string::npos) {
            what.erase(0, tagEnd + 2);
        }
        return Fail("not valid JSON: " + what);
    }

    JsonValue TakeDocument() { return std::move(_document); }
    const std::string& Error() const { return _error; }

private:
    // Where a new value goes: the document itself, or the open array or object.
    JsonValue& Put(JsonValue value) {
        if (_open.empty()) {
            _document = std::move(value);
            return _document;
        }
        JsonValue& container = *_open.back();
        if (container._kind == JsonValue::Kind::Object) {
            container._names.push_back(std::move(_key));
            _key.clear();
        }
        return container._elements.emplace_back(std::move(value));
    }
    bool Scalar(JsonValue value) {
        Put(std::move(value));
        _path.EndValue();
        return true;
    }

    bool Open(JsonValue container) {
        if (_open.size() >= MaxDepth) {
            return Fail("nested deeper than " + std::to_string(MaxDepth) + " levels");
        }
        // Only the innermost open container grows, so pointers to the outer ones stay valid.
        _open.push_back(&Put(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        _path.EndContainer();
        return true;
    }

    bool Fail(std::string problem) {
        if (_error.empty()) {
            _error = std::string(_source) + ": " + problem;
        }
        return false;
    }

    // nlohmann's id for a number outside the range of a double.
    static constexpr int NumberOverflow = 406;

    std::string_view _source;
    JsonPath _path;
    JsonValue _document;
    std::vector<JsonValue*> _open;
    std::string _key;
    std::string _error;
};

JsonReadResult ReadJson(std::string_view text, std::string_view source) {
    JsonBuilder builder(source);
    const bool read = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!read || !builder.Error().empty()) {
        return {std::nullopt, builder.Error().empty() ? std::string(source) + ": not valid JSON"
                                                      : builder.Error()};
    }
    return {builder.TakeDocument(), {}};
}

}  // namespace Engine
