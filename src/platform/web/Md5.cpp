/*
 * Computes a digest in one pass through an OpenSSL context that is freed on every way out, the
 * throw included.
 */
#include "platform/web/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Engine::Web {

Md5Digest Md5(std::string_view bytes) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    Md5Digest digest{};
    unsigned int length = 0;
    // The steps run left to right and stop at the first failure, so a null context never reaches
    // the digest calls.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("MD5: OpenSSL could not compute the digest");
    }
    return digest;
}

}  // namespace Engine::Web
