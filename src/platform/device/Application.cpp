/*
 * Keeps the process-wide settings behind the static facade in one state object and forwards
 * quitting to the attached world. A small service living inside that world clears the pointer when
 * the world is destroyed, and its per-frame call collects finished child programs. Opening an
 * address passes two gates, the address check and then the hand-off, and either one's non-empty
 * text is logged as the reason for failure.
 */
#include "platform/device/Application.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/core/WorldService.h"
#include "platform/device/BrowserHandOff.h"
#include "platform/device/ChildProcesses.h"
#include "platform/device/OpenableAddress.h"
#include "platform/device/SystemLanguage.h"

#ifndef BOXING_APPLICATION_IDENTIFIER
#define BOXING_APPLICATION_IDENTIFIER "com.zel.boxing"
#endif

namespace Engine {
namespace {

struct ApplicationState {
    World* attached = nullptr;
    int vSyncCount = 1;
    int targetFrameRate = -1;
    std::string urlOpener = "xdg-open";
    // Empty means no override; otherwise the code that LanguageOfLocale made of the request, not
    // the text as given.
    std::string languageOverride;
};

// Built on first use, so callers don't depend on the initialization order of globals in other
// source files.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// The facade's link to one world; see Application.
class ApplicationLink : public WorldService {
public:
    explicit ApplicationLink(World& world) : _world(world) {}
    ~ApplicationLink() override {
        // Another world may have been attached since. After attaching A and then B, destroying A
        // must leave B in place, so only the link of the current world clears the pointer.
        if (State().attached == &_world) {
            State().attached = nullptr;
        }
    }
    ApplicationLink(const ApplicationLink&) = delete;
    ApplicationLink& operator=(const ApplicationLink&) = delete;

    void Render() override { ChildProcesses::Shared().ReapFinished(); }

private:
    World& _world;
};

}  // namespace

void Application::Attach(World& world) {
    // Creates the link on the first attach and finds the existing one on later attaches, so a
    // world never holds two. It comes before the pointer is set, so no world is recorded without
    // its link.
    world.Service<ApplicationLink>();
    State().attached = &world;
}

bool Application::IsAttached() {
    return State().attached != nullptr;
}

void Application::Quit() {
    if (State().attached == nullptr) {
        Log::Warning("Application::Quit: no world is attached; nothing to quit");
        return;
    }
    State().attached->Quit();
}

int Application::VSyncCount() {
    return State().vSyncCount;
}

void Application::SetVSyncCount(int count) {
    if (count < 0) {
        Log::Error("Application: vertical sync count " + std::to_string(count) +
                   " is negative; keeping " + std::to_string(State().vSyncCount));
        return;
    }
    State().vSyncCount = count;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::OpenURL(std::string_view address) {
    // The refused text may hold control characters, so it is escaped before it reaches the log.
    if (const std::string refusal = WhyAddressIsNotOpenable(address); !refusal.empty()) {
        Log::Error("OpenURL: not opening \"" + EscapeControlCharacters(address) + "\": " + refusal);
        return false;
    }
    if (const std::string failure = HandToBrowser(address, State().urlOpener); !failure.empty()) {
        Log::Error("OpenURL: " + failure);
        return false;
    }
    return true;
}

const std::string& Application::UrlOpener() {
    return State().urlOpener;
}

void Application::SetUrlOpener(std::string program) {
    State().urlOpener = std::move(program);
}

std::string_view Application::ApplicationIdentifier() {
    return BOXING_APPLICATION_IDENTIFIER;
}

std::string Application::SystemLanguage() {
    const std::string& chosen = State().languageOverride;
    return chosen.empty() ? LanguageFromEnvironment() : chosen;
}

bool Application::SetSystemLanguageOverride(std::string_view language) {
    if (language.empty()) {
        State().languageOverride.clear();
        return true;
    }
    // Converted before the state is touched, so a rejected name leaves an earlier override in
    // force.
    std::string code = LanguageOfLocale(language);
    if (code.empty()) {
        Log::Error("Application: \"" + EscapeControlCharacters(language) +
                   "\" is not a language code or locale name; the language is not overridden");
        return false;
    }
    State().languageOverride = std::move(code);
    return true;
}

}  // namespace Engine
