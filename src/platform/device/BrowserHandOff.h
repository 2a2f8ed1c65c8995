#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Hands `address`, which WhyAddressIsNotOpenable lets through, to the user's browser or mail
// program: on a desktop, `opener` started without a shell with the address as its only argument;
// in the browser, a new tab that cannot reach back into the game's page. Returns "" once it is
// handed over (nothing waits for the page to open), else why not, naming the address.
std::string HandToBrowser(std::string_view address, const std::string& opener);

}  // namespace Engine
