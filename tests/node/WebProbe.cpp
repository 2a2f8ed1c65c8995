// Sends a table of requests through the build's web backend to a test's server and prints what
// each came back as, then the MD5 digests of RFC 1321's test suite. Two builds with different
// backends (libcurl natively, the host's fetch on WebAssembly) print the same lines where they
// agree; the host's own facts (its table of fetches) come last, on lines that begin "host:".
//
//     boxing_web_probe BASE CLOSED_PORT [--own-loop]
//
// BASE: the server's address (http://127.0.0.1:PORT); CLOSED_PORT: a port of 127.0.0.1 that
// nothing listens on. --own-loop runs the frames in a loop of the program's own, never handing
// control back to the host, as the headless game does.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "WebProbeHost.h"
#include "platform/core/World.h"
#include "platform/web/Md5.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebRequestService.h"

namespace {

using Engine::Web::WebRequest;
using std::chrono::milliseconds;

struct ProbeCase {
    const char* name;
    WebRequest::Method method;
    // "{base}" stands for the server's address, "{closed}" for the closed port.
    std::string address;
    std::vector<std::pair<std::string, std::string>> form = {};
    std::vector<WebRequest::Header> headers = {};
    milliseconds timeout = WebRequest::DefaultTimeout;
    milliseconds totalTimeout = WebRequest::DefaultTotalTimeout;
};

// What the server does with each path is in web_requests_test.py.
const std::vector<ProbeCase>& Cases() {
    using Method = WebRequest::Method;
    static const std::vector<ProbeCase> cases{
        {"BytesOfEveryKind", Method::Get, "{base}/bytes"},
        {"NotFound", Method::Get, "{base}/status/404"},
        {"ServerError", Method::Get, "{base}/status/500"},
        {"PostEchoed",
         Method::Post,
         "{base}/echo",
         {{"name", "a b&c"}, {"blob", std::string("\xff\0z", 3)}},
         {{"X-Probe", "caf\xe9"}, {"X-Empty", ""}}},
        {"EmptyPost", Method::Post, "{base}/echo"},
        {"RefusedPort", Method::Get, "http://127.0.0.1:{closed}/"},
        {"NoHost", Method::Get, "http://"},
        {"FileScheme", Method::Get, "file:///etc/hostname"},
        {"NoAnswer", Method::Get, "{base}/hold", {}, {}, milliseconds(300)},
        {"AnswerThatKeepsComing",
         Method::Get,
         "{base}/trickle",
         {},
         {},
         milliseconds(300),
         milliseconds(250)},
        {"RedirectToTheSameServer", Method::Get, "{base}/moved"},
        {"RedirectToAnotherServer", Method::Get, "{base}/away"},
        {"PostRedirectedBy303", Method::Post, "{base}/see-other"},
        {"PostRedirectedBy307", Method::Post, "{base}/moved-echo", {{"kept", "yes"}}},
        {"NotHttp", Method::Get, "{base}/not-http"},
        {"HugeHeader", Method::Get, "{base}/huge-header"},
        {"ClosedWithoutAnswer", Method::Get, "{base}/nothing"},
        {"ClosedMidAnswer", Method::Get, "{base}/cut-short"},
    };
    return cases;
}

// RFC 1321's test suite, appendix A.5.
const std::vector<std::string>& Md5Inputs() {
    static const std::vector<std::string> inputs{
        "",
        "a",
        "abc",
        "message digest",
        "abcdefghijklmnopqrstuvwxyz",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
        "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
    };
    return inputs;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// Printable ASCII as it is; every other byte, and the backslash and quote, as \xHH.
std::string Escaped(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"') {
            text += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    return text;
}

std::string Outcome(const WebRequest& request) {
    return std::string(request.IsNetworkError() ? " network-error" : " answer") +
           " status=" + std::to_string(request.ResponseCode()) + " error=\"" +
           Escaped(request.Error()) + "\" body=\"" + Escaped(request.Text()) + "\"";
}

class Prober : public Engine::ComponentOf<Prober> {
public:
    bool finished = false;

    Engine::Routine Run(std::string base, std::string closedPort) {
        for (const ProbeCase& probe : Cases()) {
            const std::string address =
                Replaced(Replaced(probe.address, "{base}", base), "{closed}", closedPort);
            Engine::Web::FormFields form;
            for (const auto& [name, value] : probe.form) {
                form.Add(name, value);
            }
            WebRequest request = probe.method == WebRequest::Method::Post
                                     ? WebRequest::Post(address, form)
                                     : WebRequest::Get(address);
            for (const auto& [name, value] : probe.headers) {
                request.SetRequestHeader(name, value);
            }
            request.SetTimeout(probe.timeout);
            request.SetTotalTimeout(probe.totalTimeout);
            co_await request.SendWebRequest();
            std::cout << probe.name << Outcome(request) << std::endl;
        }
        co_await CancelOne(base);
        finished = true;
    }

private:
    // A request destroyed once the server has it, and what the server saw of its connection.
    Engine::Routine CancelOne(std::string base) {
        std::optional<WebRequest> held = WebRequest::Get(base + "/hold-cancel");
        held->Begin(GetWorld());
        WebRequest arrived = WebRequest::Get(base + "/arrived/hold-cancel");
        co_await arrived.SendWebRequest();
        std::cout << "CancelledArrived" << Outcome(arrived) << std::endl;
        held.reset();
        std::cout << "CancelledInFlight "
                  << GetWorld().Service<Engine::Web::WebRequestService>().InFlightCount()
                  << std::endl;
        WebRequest closed = WebRequest::Get(base + "/closed/hold-cancel");
        co_await closed.SendWebRequest();
        std::cout << "CancelledClosedByClient" << Outcome(closed) << std::endl;
    }
};

void PrintDigests() {
    for (const std::string& input : Md5Inputs()) {
        std::string hex;
        for (const std::uint8_t byte : Engine::Web::Md5(input)) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", byte);
            hex += pair;
        }
        std::cout << "md5 \"" << input << "\" " << hex << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool ownLoop = argc == 4 && std::string(argv[3]) == "--own-loop";
    if (argc != 3 && !ownLoop) {
        std::cerr << "usage: boxing_web_probe BASE CLOSED_PORT [--own-loop]\n";
        return 2;
    }
    // Static: a host's loop takes over from main, whose frame is gone by the first frame.
    static Engine::World world;
    static Prober& prober = world.CreateObject("prober").AddComponent<Prober>();
    static const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    prober.StartRoutine(prober.Run(argv[1], argv[2]));
    static const ProbeFrame frame = []() -> std::optional<int> {
        world.Step(1.0f / 60.0f);
        if (!prober.finished) {
            if (std::chrono::steady_clock::now() > giveUp) {
                std::cerr << "boxing_web_probe: the requests did not end within 60 s\n";
                return 3;
            }
            return std::nullopt;
        }
        PrintDigests();
        if (const std::optional<std::size_t> left = HostFetchesLeft()) {
            std::cout << "host: fetches left in its table " << *left << "\n";
        }
        std::cout.flush();
        return 0;
    };
    return ownLoop ? RunFramesInOwnLoop(frame) : RunFramesOnHostLoop(frame);
}
