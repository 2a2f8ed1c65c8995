#include "platform/web/RedirectRule.h"

#include "platform/web/WebRequest.h"

namespace Engine::Web {

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::string> RedirectRefusal(long status, bool post, bool sameOrigin, int followed) {
    const std::string refused = "Redirect not followed: status " + std::to_string(status);
    if (!sameOrigin) {
        return refused + " points to another scheme, host or port";
    }
    if (post && status != 307 && status != 308) {
        // What a browser does with 301, 302 and 303 after a POST; the server would never see the
        // form that the caller believes it sent.
        return refused + " would turn the POST into a GET without its form";
    }
    if (followed == WebRequest::MaxRedirects) {
        return refused + " after " + std::to_string(followed) + " redirects";
    }
    return std::nullopt;
}

}  // namespace Engine::Web
