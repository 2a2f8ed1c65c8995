#include "platform/text/LocaleNumber.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

// The JavaScript host's Intl.NumberFormat, with the rounding and the exponent written as ICU's
// general format writes them (half to even; "1E+07", the sign always and two digits at least, in
// the locale's own digits). The result is UTF-8 in memory the caller frees, or null when the host
// has no format for the language. The last format made is kept: a caption asks for the same
// language and form every frame of a smooth move.
// The body is JavaScript, which clang-format would respace into other operators.
// clang-format off
EM_JS(char*, boxing_format_number,
      (double value, int significantDigits, int scientific, const char* language), {
          const tag = UTF8ToString(language).replace(/_/g, "-");
          const key = tag + "/" + significantDigits + "/" + scientific;
          let cached = Module.boxingNumberFormat;
          if (!cached || cached.key !== key) {
              let format;
              try {
                  format = new Intl.NumberFormat(tag === "" ? "und" : tag, {
                      useGrouping: false,
                      minimumSignificantDigits: 1,
                      maximumSignificantDigits: significantDigits,
                      roundingMode: "halfEven",
                      notation: scientific ? "scientific" : "standard",
                  });
              } catch (error) {
                  return 0;
              }
              const digits =
                  new Intl.NumberFormat(tag === "" ? "und" : tag, {useGrouping: false});
              const plus =
                  new Intl.NumberFormat(tag === "" ? "und" : tag, {signDisplay: "always"})
                      .formatToParts(1)
                      .find(part => part.type === "plusSign");
              cached = {
                  key: key,
                  format: format,
                  zero: digits.format(0),
                  plus: plus ? plus.value : "+",
              };
              Module.boxingNumberFormat = cached;
          }
          let text = "";
          let exponentSign = cached.plus;
          for (const part of cached.format.formatToParts(value)) {
              if (part.type === "exponentMinusSign") {
                  exponentSign = part.value;
              } else if (part.type === "exponentInteger") {
                  text += exponentSign + (part.value.length < 2 ? cached.zero : "") + part.value;
              } else {
                  text += part.value;
              }
          }
          const size = lengthBytesUTF8(text) + 1;
          const result = _malloc(size);
          stringToUTF8(text, result, size);
          return result;
      });
// clang-format on

}  // namespace

std::optional<std::string> LocaleNumberText(double value, int significantDigits, bool scientific,
                                            std::string_view language) {
    const std::string tag(language);
    const std::unique_ptr<char, decltype(&std::free)> text(
        boxing_format_number(value, significantDigits, scientific ? 1 : 0, tag.c_str()),
        &std::free);
    if (!text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

}  // namespace Engine
