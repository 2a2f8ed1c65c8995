/*
 * Splits two URLs into lower-cased scheme, host and port with libcurl's URL parser and compares
 * the three parts; path, query and user name play no part.
 */
#include "platform/backends/web-curl/SameOrigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace Engine::Web {
namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const Origin&) const = default;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// libcurl's own reading of the URL, the one the request would be sent by.
std::optional<Origin> OriginOf(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    const auto part = [&](CURLUPart which, unsigned int flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK) {
            return std::nullopt;
        }
        // Copied before curl_free, since libcurl allocated the text and the caller must release
        // it.
        std::string copy = text;
        curl_free(text);
        return Lower(std::move(copy));
    };
    std::optional<std::string> scheme = part(CURLUPART_SCHEME, 0);
    std::optional<std::string> host = part(CURLUPART_HOST, 0);
    // The flag fills in the scheme's port when the URL names none: an https URL without a port
    // gives "443" and so equals one that spells out :443.
    std::optional<std::string> port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) {
        return std::nullopt;
    }
    return Origin{std::move(*scheme), std::move(*host), std::move(*port)};
}

}  // namespace

bool SameOrigin(const std::string& from, const std::string& to) {
    const std::optional<Origin> first = OriginOf(from);
    // Without the test of `first`, two unreadable URLs would compare equal, as two empty optionals
    // do.
    return first && first == OriginOf(to);
}

}  // namespace Engine::Web
