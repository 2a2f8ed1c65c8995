#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Whether an address may be handed to the system's browser opener. Only web pages (http://,
// https://) and mail addresses (mailto:) pass, scheme letters in any case, with something after
// the scheme; control characters never pass. The opener reads an argument that starts with '-' as
// an option and one without a known scheme as a local file or program; these rules keep an
// address from outside from making it do either. Returns why the address is refused, or an empty
// text when it may be opened.
std::string WhyAddressIsNotOpenable(std::string_view address);

// The text with control characters written as \xNN, fit for one line of the log.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace Engine
