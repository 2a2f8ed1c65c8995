#pragma once

#include <string>

namespace Engine::Web {

// Whether `to` is on the same server as `from`: the same scheme, host and port, the port being the
// scheme's own when a URL names none, and letter case in scheme and host not counting. A URL
// that cannot be read is on no one's server. A redirect is followed only to the same server, so
// that what a request carries (its headers, its form) reaches no one it was not meant for and an
// https request is never carried on in the clear.
bool SameOrigin(const std::string& from, const std::string& to);

}  // namespace Engine::Web
