/*
 * Builds a JSON object as text, appending as it goes. Each field writer first calls Key, which
 * adds the comma and the quoted name, then appends its value. The stored text stays open and
 * Text() closes a copy, so a line can be read and still take more fields.
 */
#include "app/JsonLine.h"

#include <cmath>
#include <cstdio>

#include "platform/core/NumberChars.h"

namespace Host {
namespace {
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}
}  // namespace

void JsonLine::Key(std::string_view key) {
    // The text starts as "{", so a size of 1 means no field is written yet and no comma is due.
    if (_text.size() > 1) {
        _text += ',';
    }
    AppendQuoted(_text, key);
    _text += ':';
}

JsonLine& JsonLine::Field(std::string_view key, std::string_view text) {
    Key(key);
    AppendQuoted(_text, text);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, long long number) {
    Key(key);
    _text += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, bool value) {
    Key(key);
    _text += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, double number) {
    Key(key);
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(number)) {
        _text += "null";
        return *this;
    }
    char buffer[32];
    // Four decimals round the value: 0.016666668 is written as 0.0167. Use ExactField where it
    // must read back unchanged.
    std::snprintf(buffer, sizeof buffer, "%.4f", number);
    _text += buffer;
    return *this;
}

JsonLine& JsonLine::Field(std::string_view key, const std::vector<std::int32_t>& numbers) {
    Key(key);
    _text += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        _text += (i > 0 ? "," : "") + std::to_string(numbers[i]);
    }
    _text += ']';
    return *this;
}

JsonLine& JsonLine::Raw(std::string_view key, std::string_view json) {
    Key(key);
    // Appended unchecked and unescaped, so it must be one complete JSON value or the whole line is
    // broken.
    _text += json;
    return *this;
}

std::string JsonLine::Quoted(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

JsonLine& JsonLine::ExactField(std::string_view key, float number) {
    Key(key);
    _text += Engine::ShortestText(number);
    return *this;
}

JsonLine& JsonLine::Object(std::string_view key, const JsonLine& nested) {
    Key(key);
    _text += nested.Text();
    return *this;
}

}  // namespace Host
