/*
 * Builds JSON text in one string as the calls arrive, holding just enough state to place commas,
 * line breaks and indentation. Every value and member name goes through BeforeValue, which picks
 * the separator from whether the open container already holds something and whether a name is
 * waiting for its value. Brackets are not matched against each other, so each Begin needs its own
 * End from the caller.
 */
#include "platform/scenes/JsonText.h"

#include <cmath>
#include <cstdio>

#include "platform/core/NumberChars.h"

namespace Engine {

void JsonText::NewLine() {
    if (_inlineDepth != 0) {
        if (!_first) {
            _text += ' ';
        }
        return;
    }
    _text += '\n';
    _text.append(_depth * 2, ' ');
}

void JsonText::BeforeValue() {
    // A value stays on the line of its name. Name has already cleared _first, so the member after
    // it still gets its comma.
    if (_afterName) {
        _afterName = false;
        return;
    }
    if (!_first) {
        _text += ',';
    }
    if (_depth > 0) {
        NewLine();
    }
    _first = false;
}

void JsonText::BeginObject() {
    Open('{');
}

void JsonText::EndObject() {
    Close('}');
}

void JsonText::BeginArray() {
    Open('[');
}

void JsonText::EndArray() {
    Close(']');
}

void JsonText::Open(char bracket) {
    BeforeValue();
    _text += bracket;
    ++_depth;
    _first = true;
}

// While an inline run lasts, the only container closed at its depth is the array that began it.
void JsonText::Close(char bracket) {
    --_depth;
    // _depth has already dropped, hence the + 1. A container that closes while _first is still set
    // was empty and gets no line break, giving {} or [].
    if (_inlineDepth == _depth + 1) {
        _inlineDepth = 0;
    } else if (!_first) {
        NewLine();
    }
    _text += bracket;
    _first = false;
}

void JsonText::BeginInlineArray() {
    BeginArray();
    if (_inlineDepth == 0) {
        _inlineDepth = _depth;
    }
}

void JsonText::Name(std::string_view name) {
    BeforeValue();
    Quote(name);
    _text += ": ";
    _afterName = true;
}

void JsonText::String(std::string_view text) {
    BeforeValue();
    Quote(text);
}

void JsonText::Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // Without the cast, bytes of 0x80 and above would be negative where char is
                // signed, and UTF-8 text would be escaped byte by byte.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    _text += quoted;
}

void JsonText::Append(std::string_view text) {
    BeforeValue();
    _text += text;
}

// The shortest text that reads back as the same value, without an exponent where that is no
// longer: 720, 0.1, -220.
template <class Value>
void JsonText::Shortest(Value value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Append(ShortestText(value));
}

void JsonText::Number(double value) {
    Shortest(value);
}

void JsonText::Float(float value) {
    Shortest(value);
}

void JsonText::Boolean(bool value) {
    BeforeValue();
    _text += value ? "true" : "false";
}

void JsonText::Null() {
    BeforeValue();
    _text += "null";
}

}  // namespace Engine
