#include "base/localization/FormatArgument.h"

#include <array>
#include <charconv>

namespace BaseModule::Localization {
namespace {

template <class Floating>
std::string ShortestText(Floating value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return {};
    }
    return std::string(buffer.data(), end);
}

}  // namespace

FormatArgument::FormatArgument(double value) : _text(ShortestText(value)) {}

FormatArgument::FormatArgument(float value) : _text(ShortestText(value)) {}

}  // namespace BaseModule::Localization
