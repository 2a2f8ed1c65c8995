/*
 * Runs a small TLS server with a certificate generated at construction, to show whether a client
 * completes or abandons the handshake. The credentials are made first, then the listener and wake
 * pipe, and last the thread that serves one client after another. Each handshake's outcome goes
 * into one of two atomic counters that the test reads from its own thread.
 */
#include "support/LoopbackTlsServer.h"

#include "support/LoopbackSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace Testing {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

struct LoopbackTlsServer::Credentials {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    SSL_CTX* context = nullptr;

    Credentials() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        context = SSL_CTX_new(TLS_server_method());
        if (key == nullptr || certificate == nullptr || context == nullptr) {
            throw std::runtime_error("OpenSSL could not make the test server's credentials");
        }
        // X.509 counts versions from zero, so 2 means version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        // Valid from the moment of creation for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same, which together with signing by its own key makes it
        // self-signed. The fields must be set before X509_sign, because the signature covers them.
        X509_set_issuer_name(certificate, name);
        if (X509_sign(certificate, key, EVP_sha256()) == 0 ||
            SSL_CTX_use_certificate(context, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(context, key) != 1) {
            throw std::runtime_error("OpenSSL could not sign the test server's certificate");
        }
    }
    ~Credentials() {
        // The context holds its own references to the certificate and key, so each of the three is
        // released once here.
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;
};

LoopbackTlsServer::LoopbackTlsServer() : _credentials(std::make_unique<Credentials>()) {
    _listener = ListenOnLoopback(16, _port);
    if (pipe2(_wakePipe, O_CLOEXEC) != 0) {
        close(_listener);
        Fail("pipe");
    }
    _thread = std::thread([this] { Serve(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = write(_wakePipe[1], &stop, 1);
    // Serve handles a client to its end before it polls again, so this join may wait for the
    // current one.
    _thread.join();
    close(_wakePipe[0]);
    close(_wakePipe[1]);
    close(_listener);
}

void LoopbackTlsServer::Serve() {
    for (;;) {
        pollfd watched[2] = {{_wakePipe[0], POLLIN, 0}, {_listener, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (watched[0].revents != 0) {
            return;
        }
        // Also reached after an interrupted poll, where both revents are still zero.
        if ((watched[1].revents & POLLIN) == 0) {
            continue;
        }
        const int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        // A client that stalls must not hold the server, nor the test, for ever.
        const timeval patience{2, 0};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        SSL* session = SSL_new(_credentials->context);
        SSL_set_fd(session, client);
        // Anything but 1 counts as refused, including a client that stays silent until the receive
        // timeout.
        if (SSL_accept(session) == 1) {
            // Counted before the answer is written, so a client that has read "ok" can rely on the
            // count including it.
            ++_accepted;
            char request[4096];
            // The request's content is ignored; this read only waits for the client to send
            // something before it is answered.
            SSL_read(session, request, sizeof request);
            constexpr std::string_view Answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            SSL_write(session, Answer.data(), static_cast<int>(Answer.size()));
            SSL_shutdown(session);
        } else {
            ++_refused;
        }
        SSL_free(session);
        // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it.
        close(client);
    }
}

}  // namespace Testing
