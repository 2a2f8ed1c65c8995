#pragma once

#include <string>

namespace Engine::Web {

// What a request whose fetch failed with `cause` ends with (FetchOutcome::failure; not "idle" or
// "total", whose texts give the limit), said as libcurl says the same where the host tells enough
// to know, so that a caller sees one text whichever backend sent the request. `answered`: the
// answer's head had come. The text names no address.
std::string FetchFailureText(const std::string& cause, bool answered);

}  // namespace Engine::Web
