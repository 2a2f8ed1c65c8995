#pragma once

#include <string>
#include <string_view>

namespace Engine {

class World;

// The running application as the game sees it: quitting, frame pacing, the browser, its own
// identifier and the user's language. A static facade, as there is one application per process.
//
// Quit goes to the attached world. Attach ties the world to the facade for as long as the world
// lives: the link is a service of that world, so it goes with the world and the facade never
// reaches a destroyed one. While attached, the world's frame loop also collects the programs that
// OpenURL started once they end.
class Application {
public:
    Application() = delete;

    // The world to quit; a later Attach replaces an earlier one.
    static void Attach(World& world);
    static bool IsAttached();
    // Asks the attached world to stop after its current frame. Without one it logs a warning.
    static void Quit();

    // Frames per vertical blank the window waits for: 0 switches vertical sync off. The window
    // reads it at each frame. Never negative; 1 unless set.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    // The frame rate the window paces itself to, with vertical sync on or off (a display that
    // syncs may hold frames back further); 0 or less: 60. -1 unless set.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Opens a web page or a mail address in the user's browser or mail program: on a desktop
    // through the opener program (xdg-open) started without a shell, with the address as its only
    // argument; in the browser in a new tab (see HandToBrowser). Refused addresses (see
    // WhyAddressIsNotOpenable) are logged as errors and not opened. Returns whether the address
    // was handed over; the opening is not waited for.
    static bool OpenURL(std::string_view address);
    // The program OpenURL starts on a desktop; tests put a recorder in place of xdg-open.
    static const std::string& UrlOpener();
    static void SetUrlOpener(std::string program);

    // The application's own identifier, as package names are written: "com.zel.boxing" unless
    // the build sets BOXING_APPLICATION_IDENTIFIER.
    static std::string_view ApplicationIdentifier();

    // The user's language as a lower-case code ("ru", "en", "uk"), empty when it is unknown. The
    // system locale decides unless an override is set.
    static std::string SystemLanguage();
    // For the host's --lang option: a language code or a locale name ("ru", "de_AT.UTF-8"); empty
    // clears the override. Anything else is logged as an error, naming it, and changes nothing.
    static bool SetSystemLanguageOverride(std::string_view language);
};

}  // namespace Engine
