/*
 * Takes the log's sink over for its lifetime and passes lines to the file and to the sink it
 * displaced.
 */
#include "platform/core/PlayerLog.h"

#include <string>

namespace Engine {
PlayerLog::PlayerLog(const std::filesystem::path& folder, bool verbose, std::uintmax_t sizeLimit)
    : _terminal(Log::SetSink({})), _verbose(verbose) {
    const auto sayOnTheTerminal = [this](std::string_view reason) {
        if (_terminal) {
            _terminal(LogLevel::Warning, reason);
        }
    };
    if (folder.empty()) {
        sayOnTheTerminal(
            "The log has no place to be kept: neither XDG_DATA_HOME nor a home directory is "
            "known");
    } else {
        _file.emplace(folder / FileName, sayOnTheTerminal, sizeLimit);
    }
    // Set last, once _file is settled; until then the log's sink is empty, so reasons go straight
    // to _terminal.
    Log::SetSink([this](LogLevel level, std::string_view line) { Write(level, line); });
}

PlayerLog::~PlayerLog() {
    Log::SetSink(std::move(_terminal));
}

void PlayerLog::Write(LogLevel level, std::string_view line) {
    if (_file) {
        // If this append gives the file up, the reason reaches _terminal before the line does.
        _file->Append(line);
    }
    if (_terminal && (_verbose || level != LogLevel::Info)) {
        _terminal(level, line);
    }
}

}  // namespace Engine
