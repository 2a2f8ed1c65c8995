#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine::Web {

using Md5Digest = std::array<std::uint8_t, 16>;

// The MD5 digest (RFC 1321) of the bytes of `bytes`, from OpenSSL's libcrypto. MD5 is no
// protection against a forger; it is here because the servers that signed requests talk to
// check it.
Md5Digest Md5(std::string_view bytes);

}  // namespace Engine::Web
