#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Writes JSON text as it goes, indented two spaces a level, so that a scene written out reads like
// one written by hand. The caller keeps the structure right (a name before each member's value).
class JsonText {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // An array on one line, for a few numbers: [0, -220].
    void BeginInlineArray();
    // The name of the next member of the open object.
    void Name(std::string_view name);
    void String(std::string_view text);
    // Integers and doubles in the shortest form that reads back the same.
    void Number(double value);
    // The shortest form that reads back as the same float: 0.1f is written 0.1.
    void Float(float value);
    void Boolean(bool value);
    void Null();

    const std::string& Text() const { return _text; }

private:
    void BeforeValue();
    void NewLine();
    void Open(char bracket);
    void Close(char bracket);
    void Quote(std::string_view text);
    void Append(std::string_view text);
    // A double or a float, each in its own shortest form; a non-finite one as null.
    template <class Value>
    void Shortest(Value value);

    std::string _text;
    std::size_t _depth = 0;
    bool _first = true;
    bool _afterName = false;
    // Depth of the innermost array written on one line, 0 when none.
    std::size_t _inlineDepth = 0;
};

}  // namespace Engine
