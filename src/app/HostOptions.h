#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/fight/Fighter.h"

namespace Host {

// One round's choice of the scripted player: the zone to punch, then the zone to guard.
struct Move {
    Fighter::PunchZone attack = Fighter::PunchZone::Groin;
    Fighter::PunchZone guard = Fighter::PunchZone::Head;
    bool operator==(const Move&) const = default;
};

// The screen of a run in pixels (a window's in window units).
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

// The sides --size accepts: a thumbnail's at least, and no more than a picture that fits in memory.
constexpr int SmallestScreenSide = 64;
constexpr int LargestScreenSide = 8192;

struct Options {
    bool help = false;
    // Print the build's id (BuildId()) and exit.
    bool version = false;
    bool headless = false;
    // Scene 1, the gallery of the base library, in place of the game.
    bool gallery = false;
    bool trace = false;
    bool reset = false;
    // Every log line on the terminal too, not only the warnings and errors.
    bool verbose = false;
    int fights = 1;
    std::vector<Move> moves{Move{}};
    std::optional<std::filesystem::path> dataDirectory;
    // Offscreen: run `frames` frames and write the last one to this PNG file.
    std::optional<std::filesystem::path> screenshot;
    int frames = 1;
    // In place of the run's own size: the window's, or the offscreen screen's.
    std::optional<ScreenSize> size;
    // Every input of the run, written to this file as it happens.
    std::optional<std::filesystem::path> record;
    // A recording fed back in place of the device or the scripted player; the run lasts as long
    // as the recording (a screenshot at most --frames of it).
    std::optional<std::filesystem::path> replay;
    // In place of the system locale's language: a code ("ru", "en") or a language name ("German").
    std::optional<std::string> language;
    // Print this scene's objects, components and field values as JSON, and exit.
    std::optional<int> dumpScene;
};

struct ParseResult {
    Options options;
    // Empty when the arguments are fine; otherwise one line naming the bad argument.
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& arguments);
// "groin/head,chest/head": one ATTACK/GUARD pair per round, zones in any case.
std::optional<std::vector<Move>> ParseMoves(std::string_view text);
// "720x1280": a width and a height, each SmallestScreenSide..LargestScreenSide.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);
std::string Usage();
// The id the build was configured with: the project's version and the source tree's revision,
// unless the build gave its own. The browser front end names its offline cache by it.
std::string_view BuildId();

}  // namespace Host
