/*
 * Turns the command line into an Options value, or into one line of error text. ParseOptions walks
 * the arguments once, left to right, and hands each value that needs checking to a small parser
 * that answers nullopt for text it refuses; the walk stops at the first refusal. Once the walk has
 * reached the end, options that do not go together are turned down. Acting on the result is left
 * to the caller.
 */
#include "app/HostOptions.h"

#include "app/BuildId.h"

#include "base/localization/SystemLanguage.h"
#include "platform/core/QuotedText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Host {
namespace {

// Compares the whole text, in lower case, with the three zone names: "Head" and "HEAD" both give
// Head, while " head" or an empty text gives nullopt, as nothing is trimmed.
std::optional<Fighter::PunchZone> ParseZone(std::string_view text) {
    std::string lower(text);
    // The characters pass through unsigned char because std::tolower is undefined for a negative
    // value, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "head") {
        return Fighter::PunchZone::Head;
    }
    if (lower == "chest") {
        return Fighter::PunchZone::Chest;
    }
    if (lower == "groin") {
        return Fighter::PunchZone::Groin;
    }
    return std::nullopt;
}

// Reads a decimal number that must fill the whole text. With a least of 1, "12" gives 12; "12a"
// stops before its end, "0" is too small, "+3" and an empty text are no numbers to from_chars, and
// "99999999999" does not fit an int, so these give nullopt.
std::optional<int> ParseAtLeast(std::string_view text, int least) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParsePositive(std::string_view text) {
    return ParseAtLeast(text, 1);
}

// Both limits are inclusive: "64" and "8192" pass, "63" and "8193" do not. ParseAtLeast has
// already refused what is too small, so the upper limit is left to test.
std::optional<int> ParseScreenSide(std::string_view text) {
    const auto side = ParseAtLeast(text, SmallestScreenSide);
    if (!side || *side > LargestScreenSide) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

// Splits at the first lower-case x, so "720x1280" gives 720 and 1280. "720X1280" has no such x,
// and "720x1280x2" leaves "1280x2" as the height, which is not a number to its end; both give
// nullopt.
std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = ParseScreenSide(text.substr(0, x));
    const auto height = ParseScreenSide(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

// Takes one comma-separated item per turn: "groin/head,chest/head" gives {Groin, Head}, then
// {Chest, Head}. One bad item refuses the whole list. An empty text or a trailing comma leaves an
// item with no slash, so a list that is returned holds at least one move.
std::optional<std::vector<Move>> ParseMoves(std::string_view text) {
    std::vector<Move> moves;
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a comma, find gives npos and substr(0, npos) takes all the rest, so the last
        // item needs no case of its own.
        const std::string_view item = text.substr(0, comma);
        const std::size_t slash = item.find('/');
        if (slash == std::string_view::npos) {
            return std::nullopt;
        }
        const auto attack = ParseZone(item.substr(0, slash));
        const auto guard = ParseZone(item.substr(slash + 1));
        if (!attack || !guard) {
            return std::nullopt;
        }
        moves.push_back({*attack, *guard});
        // Leaving here matters: npos + 1 wraps to 0, so remove_prefix would remove nothing and the
        // last item would be read for ever.
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return moves;
}

// A repeated option keeps its last value, and no arguments at all give the defaults. On an error
// the options read so far stay in the result, so the caller has to look at `error` before using
// `options`.
ParseResult ParseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    // Tells "--frames 1" from no --frames at all; options.frames is 1 in both cases.
    bool framesGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves `i` on to the argument after the option, so that the loop does not read the value
        // as an option of its own. Each call uses up one argument, so a branch calls it once. The
        // text is taken as it stands, even with leading dashes; nullopt means the command line has
        // ended.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                return std::nullopt;
            }
            return arguments[++i];
        };
        // Flags just set a field and reading goes on, so a bad argument after --help is still
        // reported.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--gallery") {
            options.gallery = true;
        } else if (argument == "--trace") {
            options.trace = true;
        } else if (argument == "--reset") {
            options.reset = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--moves") {
            const auto text = value();
            // A missing value and a refused one both leave `moves` empty; `text` tells them apart
            // for the message, which ends in ", got nothing" or in the quoted text.
            const auto moves = text ? ParseMoves(*text) : std::nullopt;
            if (!moves) {
                result.error =
                    "--moves: expected ATTACK/GUARD pairs separated by commas, zones head, chest "
                    "or groin" +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.moves = *moves;
        } else if (argument == "--fights") {
            const auto text = value();
            const auto fights = text ? ParsePositive(*text) : std::nullopt;
            if (!fights) {
                result.error =
                    "--fights: expected a whole number of at least 1" +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.fights = *fights;
        } else if (argument == "--data-dir") {
            const auto text = value();
            if (!text || text->empty()) {
                result.error = "--data-dir: expected a folder";
                return result;
            }
            options.dataDirectory = std::filesystem::path(*text);
        } else if (argument == "--screenshot") {
            const auto text = value();
            if (!text || text->empty()) {
                result.error = "--screenshot: expected a PNG file to write";
                return result;
            }
            options.screenshot = std::filesystem::path(*text);
        } else if (argument == "--frames") {
            const auto text = value();
            const auto frames = text ? ParsePositive(*text) : std::nullopt;
            if (!frames) {
                result.error =
                    "--frames: expected a whole number of at least 1" +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.frames = *frames;
            framesGiven = true;
        } else if (argument == "--size") {
            const auto text = value();
            const auto size = text ? ParseScreenSize(*text) : std::nullopt;
            if (!size) {
                result.error =
                    "--size: expected WIDTHxHEIGHT in pixels, each side " +
                    std::to_string(SmallestScreenSide) + " to " +
                    std::to_string(LargestScreenSide) +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.size = *size;
        } else if (argument == "--dump-scene") {
            const auto text = value();
            // Zero is a valid index, so ParsePositive would be too strict here.
            const auto index = text ? ParseAtLeast(*text, 0) : std::nullopt;
            if (!index) {
                result.error =
                    "--dump-scene: expected a scene's build index (0 or more)" +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.dumpScene = *index;
        } else if (argument == "--record" || argument == "--replay") {
            const auto text = value();
            if (!text || text->empty()) {
                result.error = argument + ": expected a recording file";
                return result;
            }
            (argument == "--record" ? options.record : options.replay) =
                std::filesystem::path(*text);
        } else if (argument == "--lang") {
            const auto text = value();
            // Filled by TryParseLanguage but not used further: the call checks the text, and the
            // text itself is what the options keep.
            BaseModule::Localization::SystemLanguage language{};
            if (!text || !BaseModule::Localization::TryParseLanguage(*text, language)) {
                result.error =
                    "--lang: expected a language code such as ru or en, or a language name" +
                    (text ? ", got " + Engine::Quoted(*text) : std::string(", got nothing"));
                return result;
            }
            options.language = *text;
        } else {
            result.error = "unknown argument " + Engine::Quoted(argument);
            return result;
        }
    }
    // Options may come in any order, so pairs can be judged only after the loop. The chain reports
    // the first conflict that matches: --gallery --trace --frames 5 gets the message about
    // --trace, not the one about --frames.
    if (options.gallery && options.trace) {
        result.error = "--trace: traces the fight, so it does not go with --gallery";
    } else if (options.screenshot && options.headless) {
        result.error = "--screenshot: draws the game, so it does not go with --headless";
    } else if (options.record && options.replay && *options.record == *options.replay) {
        result.error = "--record: would write over the recording that --replay reads";
    } else if (framesGiven && !options.screenshot) {
        result.error = "--frames: counts the frames before a --screenshot; give one";
    }
    // A replay drawn to a screenshot lasts as long as its recording, so the default of 1, which
    // would stop it after one frame, gives way to the largest int. An explicit --frames, even 1,
    // is kept as the limit.
    if (options.replay && options.screenshot && !framesGiven) {
        options.frames = std::numeric_limits<int>::max();
    }
    return result;
}

// Defaults and limits are written out as text, such as 720x1280, 64 to 8192 and groin/head.
// Nothing ties them to Options, OffscreenSize or the screen limits, so a change there has to be
// made here too.
std::string Usage() {
    return "usage: boxing [options]\n"
           "\n"
           "  (no options)        play in a window: mouse or touch on the on-screen controls,\n"
           "                      Escape to go back\n"
           "  --headless          run the game without a window, at a fixed step of 1/60 s, as "
           "fast\n"
           "                      as the machine allows; a scripted player presses the on-screen\n"
           "                      controls: the agreement, one attack and one guard zone a round,\n"
           "                      and a continue button on the result screen\n"
           "  --gallery           open the gallery of the base library instead of the game; with\n"
           "                      --headless or --screenshot a scripted visitor turns a page "
           "every\n"
           "                      2 s and leaves with Escape after the last\n"
           "  --moves M1,M2,...   the scripted player's moves, one per round, each ATTACK/GUARD "
           "with\n"
           "                      the zones head, chest or groin (any case); the last one repeats\n"
           "                      (default groin/head)\n"
           "  --fights N          play N fights, then quit (default 1)\n"
           "  --trace             print what happens as one JSON object per line on stdout\n"
           "  --data-dir DIR      keep the preferences and the log (boxing.log) in DIR instead of\n"
           "                      the user's data folder\n"
           "  --reset             forget the stored preferences before starting\n"
           "  --screenshot FILE   draw the game offscreen, no display needed, with the scripted\n"
           "                      player of --headless, and write the last frame to FILE (PNG);\n"
           "                      the player leaves the result of the last fight on the screen\n"
           "  --frames N          with --screenshot: the frames to run first, at 1/60 s each\n"
           "                      (default 1)\n"
           "  --size WxH          the screen's size: the window's at the start, or the offscreen\n"
           "                      picture's (default 720x1280); 64 to 8192 pixels a side\n"
           "  --lang LANG         the language of the texts, in place of the system's: ru, en, or "
           "a\n"
           "                      language name such as Russian, Ukrainian or German\n"
           "  --dump-scene N      print scene N's objects, components and field values as JSON\n"
           "                      (the scene as its files give it, before it runs) and exit\n"
           "  --record FILE       write every input of the run to FILE as JSON lines, frame by\n"
           "                      frame with each frame's duration (the format is in the README)\n"
           "  --replay FILE       feed a recording back in place of the mouse, the keys and the\n"
           "                      scripted player, each frame with its recorded duration, in a\n"
           "                      window, --headless or --screenshot run; the run ends with the\n"
           "                      recording (a window then takes the person's input again)\n"
           "  --verbose           show every line of the log on stderr, not only the warnings and\n"
           "                      errors (the log file in the data folder keeps them all)\n"
           "  --version           print the build's id and exit\n"
           "  --help              this text\n";
}

std::string_view BuildId() {
    return BuildSettings::BuildId;
}

}  // namespace Host
