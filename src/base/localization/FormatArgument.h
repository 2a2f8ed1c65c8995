#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

namespace BaseModule::Localization {

// Characters and truth values are not numbers here: whether 'A' should read "A" or "65", or true
// "1" or "True", is the caller's to say with a string.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                      !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// One value for a text's placeholders, kept as the text it shows: strings as they are, whole
// numbers in decimal, floating-point numbers in the shortest form that reads back the same.
// Converts implicitly, so that a call reads GetLocalizedValue("round", {3}).
class FormatArgument {
public:
    FormatArgument(std::string text) : _text(std::move(text)) {}
    FormatArgument(std::string_view text) : _text(text) {}
    // A null pointer shows as nothing.
    FormatArgument(const char* text) : _text(text != nullptr ? text : "") {}
    template <WholeNumber Number>
    FormatArgument(Number value) : _text(std::to_string(value)) {}
    FormatArgument(double value);
    FormatArgument(float value);

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace BaseModule::Localization
