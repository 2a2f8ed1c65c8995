// Sends one signed request through ServerRequest and prints what came back: the body on stdout
// (exit 0), or the error text on stderr (exit 1). A minimal world's frame loop, paced at 60 frames
// a second, runs the request's routine, as a game's would.
//
//     signed_request GET URL
//     signed_request POST URL [key=value ...]      the fields go in the order given

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/tools/ServerRequest.h"
#include "platform/core/World.h"
#include "platform/device/WriteSignals.h"

namespace {

using BaseModule::Tools::ServerRequest;

constexpr const char* Usage =
    "usage: signed_request GET URL\n"
    "       signed_request POST URL [key=value ...]\n";

// The component that owns the request's routine, as any component of a game would.
class RequestSender : public Engine::ComponentOf<RequestSender> {
public:
    std::optional<int> exitCode;

    ServerRequest::Callback PrintBody() {
        return [this](const std::string& body) {
            std::cout << body;
            if (!body.empty() && body.back() != '\n') {
                std::cout << '\n';
            }
            exitCode = 0;
        };
    }
    ServerRequest::Callback PrintError() {
        return [this](const std::string& error) {
            std::cerr << "signed_request: " << error << '\n';
            exitCode = 1;
        };
    }
};

Engine::Web::FormFields FieldsFrom(int argc, char** argv, int first) {
    Engine::Web::FormFields fields;
    for (int i = first; i < argc; ++i) {
        const std::string field = argv[i];
        const std::size_t equals = field.find('=');
        if (equals == std::string::npos || equals == 0) {
            throw std::invalid_argument("the field \"" + field + "\" is not key=value");
        }
        fields.Add(field.substr(0, equals), field.substr(equals + 1));
    }
    return fields;
}

}  // namespace

int main(int argc, char** argv) {
    // The device identifier may be kept in a file: a write that fails is its warning, not death.
    Engine::TurnWriteSignalsIntoErrors();
    Engine::World world;
    RequestSender& sender = world.CreateObject("request sender").AddComponent<RequestSender>();
    try {
        if (argc < 3) {
            throw std::invalid_argument("a method and a URL are needed");
        }
        const std::string method = argv[1];
        const std::string url = argv[2];
        if (method == "GET" && argc == 3) {
            sender.StartRoutine(ServerRequest::Get(url, sender.PrintBody(), sender.PrintError()));
        } else if (method == "GET") {
            throw std::invalid_argument("GET takes no fields");
        } else if (method == "POST") {
            sender.StartRoutine(ServerRequest::Post(url, FieldsFrom(argc, argv, 3),
                                                    sender.PrintBody(), sender.PrintError()));
        } else {
            throw std::invalid_argument("unknown method \"" + method + "\"");
        }
    } catch (const std::invalid_argument& error) {
        std::cerr << "signed_request: " << error.what() << '\n' << Usage;
        return 2;
    }

    // The request ends by its answer, its failure or ServerRequest's timeout.
    constexpr std::chrono::microseconds FrameTime{16'667};
    auto nextFrame = std::chrono::steady_clock::now();
    while (!sender.exitCode) {
        world.Step(1.0f / 60.0f);
        nextFrame += FrameTime;
        std::this_thread::sleep_until(nextFrame);
    }
    return *sender.exitCode;
}
