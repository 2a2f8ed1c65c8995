#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

// One flat JSON object, written field by field in order: the trace's lines are small and their
// keys are fixed, so a full JSON library would only add weight here.
class JsonLine {
public:
    JsonLine& Field(std::string_view key, std::string_view text);
    JsonLine& Field(std::string_view key, const char* text) {
        return Field(key, std::string_view(text));
    }
    JsonLine& Field(std::string_view key, long long number);
    JsonLine& Field(std::string_view key, int number) {
        return Field(key, static_cast<long long>(number));
    }
    JsonLine& Field(std::string_view key, bool value);
    JsonLine& Field(std::string_view key, double number);
    JsonLine& Field(std::string_view key, const std::vector<std::int32_t>& numbers);
    // A float in the shortest text that reads back as the very same float.
    JsonLine& ExactField(std::string_view key, float number);
    // A nested object written by the caller with another JsonLine.
    JsonLine& Object(std::string_view key, const JsonLine& nested);
    // A value the caller has already written as JSON (an array, say).
    JsonLine& Raw(std::string_view key, std::string_view json);

    // `text` as a JSON string, quotes and escapes included.
    static std::string Quoted(std::string_view text);

    std::string Text() const { return _text + "}"; }

private:
    void Key(std::string_view key);

    std::string _text = "{";
};

}  // namespace Host
