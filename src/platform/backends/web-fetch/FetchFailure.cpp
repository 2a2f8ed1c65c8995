#include "platform/backends/web-fetch/FetchFailure.h"

#include <array>
#include <string_view>

namespace Engine::Web {
namespace {

struct CauseText {
    std::string_view cause;
    std::string_view text;
};

// The program's own causes, and node's (the codes of its sockets, of its TLS checks and of
// undici, its fetch). A browser gives no cause at all.
constexpr std::array CauseTexts{
    CauseText{"bad-url", "URL using bad/illegal format or missing URL"},
    CauseText{"unsupported-protocol", "Unsupported protocol"},
    CauseText{"opaque-redirect",
              "Redirect not followed: the browser does not show where it points"},
    CauseText{"no-fetch", "web requests are not available: the host has no fetch"},
    CauseText{"ECONNREFUSED", "Couldn't connect to server"},
    CauseText{"ENOTFOUND", "Couldn't resolve host name"},
    CauseText{"EAI_AGAIN", "Couldn't resolve host name"},
    // undici's own limit on making the connection, which is shorter than the default timeout.
    CauseText{"UND_ERR_CONNECT_TIMEOUT",
              "Request timed out: connection not made within the host's own limit"},
    CauseText{"ECONNRESET", "Failure when receiving data from the peer"},
    CauseText{"UND_ERR_HEADERS_OVERFLOW", "Response header too large"},
    CauseText{"DEPTH_ZERO_SELF_SIGNED_CERT", "SSL peer certificate or SSH remote key was not OK"},
    CauseText{"SELF_SIGNED_CERT_IN_CHAIN", "SSL peer certificate or SSH remote key was not OK"},
    CauseText{"UNABLE_TO_VERIFY_LEAF_SIGNATURE",
              "SSL peer certificate or SSH remote key was not OK"},
    CauseText{"UNABLE_TO_GET_ISSUER_CERT_LOCALLY",
              "SSL peer certificate or SSH remote key was not OK"},
    CauseText{"CERT_HAS_EXPIRED", "SSL peer certificate or SSH remote key was not OK"},
    CauseText{"ERR_TLS_CERT_ALTNAME_INVALID", "SSL peer certificate or SSH remote key was not OK"},
};

}  // namespace

std::string FetchFailureText(const std::string& cause, bool answered) {
    for (const CauseText& known : CauseTexts) {
        if (known.cause == cause) {
            return std::string(known.text);
        }
    }
    // The parser's codes: what came back does not read as HTTP.
    if (cause.starts_with("HPE_")) {
        return "The reply is not HTTP";
    }
    // The server closed the connection.
    if (cause == "UND_ERR_SOCKET") {
        return answered ? "Transferred a partial file"
                        : "Server returned nothing (no headers, no data)";
    }
    if (cause.empty()) {
        return "The host's fetch failed without saying why";
    }
    return "The host's fetch failed: " + cause;
}

}  // namespace Engine::Web
