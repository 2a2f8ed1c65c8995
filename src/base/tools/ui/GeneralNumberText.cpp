#include "base/tools/ui/GeneralNumberText.h"

#include <array>
#include <charconv>

namespace BaseModule::Tools::UI {
namespace {
constexpr int SignificantDigits = 7;
}  // namespace

std::string GeneralNumberText(float value) {
    // A negative zero is still nothing: "-0" would only puzzle the reader of a caption.
    if (value == 0.0f) {
        value = 0.0f;
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, SignificantDigits);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace BaseModule::Tools::UI
