#pragma once

#include <optional>
#include <string>

namespace Engine::Web {

// The statuses that say "the same request, elsewhere". Any other answer, 3xx or not, is the
// answer.
bool IsRedirect(long status);

// Why an answer with redirect `status` may not be followed, or nothing when it may: only to the
// same scheme, host and port (`sameOrigin`), a POST only by 307 or 308, which keep its form, and
// no more than WebRequest::MaxRedirects in a row (`followed` so far). The text gives the status,
// never the address: it may be shown to a player.
std::optional<std::string> RedirectRefusal(long status, bool post, bool sameOrigin, int followed);

}  // namespace Engine::Web
