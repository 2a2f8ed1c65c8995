// Sends one call of each kind to a tracker plugin in a Java virtual machine, through the tracker
// facade and its JNI implementation, as a phone would:
//
//     tracker_bridge --classpath DIR --plugin-class NAME
//
// One line per call on stdout; a call that fails ends the program with the bridge's error and
// exit code 1. A bad command line gives the usage and exit code 2.

#include <cctype>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/QuotedText.h"
#include "platform/native/JavaVirtualMachine.h"
#include "platform/native/NativeBridgeError.h"
#include "statistics/tracker/AndroidZelTrackerImpl.h"
#include "statistics/tracker/ZelTracker.h"

namespace {

constexpr std::string_view Usage = "usage: tracker_bridge --classpath DIR --plugin-class NAME\n";

struct Call {
    std::string shown;
    std::function<void(ZelTracker&)> send;
};

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "tracker_bridge: %s\n", message.c_str());
    if (code == 2) {
        std::fputs(Usage.data(), stderr);
    }
    return code;
}

// Dotted Java identifiers: nothing else reaches the virtual machine or an error line.
bool IsClassName(std::string_view name) {
    bool identifierStart = true;
    for (const char c : name) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
        const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (c == '.' ? identifierStart : !(letter || (digit && !identifierStart))) {
            return false;
        }
        identifierStart = c == '.';
    }
    return !name.empty() && !identifierStart;
}

}  // namespace

int main(int argc, char** argv) {
    std::string classPath;
    std::string pluginClass;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if ((option == "--classpath" || option == "--plugin-class") && i + 1 < argc) {
            (option == "--classpath" ? classPath : pluginClass) = argv[++i];
        } else if (option == "--help") {
            std::fputs(Usage.data(), stdout);
            return 0;
        } else {
            return Fail(2, "unknown or incomplete argument " + Engine::Quoted(option));
        }
    }
    if (classPath.empty() || pluginClass.empty()) {
        return Fail(2, "both --classpath and --plugin-class are needed");
    }
    if (!IsClassName(pluginClass)) {
        return Fail(2, "--plugin-class needs a class name such as com.example.Plugin, got " +
                           Engine::Quoted(pluginClass));
    }

    const std::vector<Call> calls = {
        {"LogNewLevel(3, \"{\\\"a\\\":1}\")",
         [](ZelTracker& tracker) { tracker.LogNewLevel(3, "{\"a\":1}"); }},
        {"LogAdClick(7, \"net\", \"place\", 0.25, \"exact\", \"{}\")",
         [](ZelTracker& tracker) { tracker.LogAdClick(7, "net", "place", 0.25f, "exact", "{}"); }},
        {"LogAdRewarded(7, \"net\", \"place\", 0.25, \"exact\", \"{}\")",
         [](ZelTracker& tracker) {
             tracker.LogAdRewarded(7, "net", "place", 0.25f, "exact", "{}");
         }},
        {"LogEvent(\"fs_visit\", \"\")",
         [](ZelTracker& tracker) { tracker.LogEvent("fs_visit", ""); }},
    };
    try {
        Engine::Native::JavaVirtualMachine::Start(classPath);
        ZelTracker tracker(std::make_unique<AndroidZelTrackerImpl>(pluginClass));
        for (const Call& call : calls) {
            call.send(tracker);
            std::printf("%s: sent\n", call.shown.c_str());
        }
    } catch (const Engine::Native::NativeBridgeError& error) {
        return Fail(1, error.what());
    }
    return 0;
}
