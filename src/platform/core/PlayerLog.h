#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"

namespace Engine {

// Where a run's log lines go while it lives: every line to the player's log file, and the
// warnings and errors (every line when `verbose`) on to the sink that was there before, the
// terminal in a game. Why the file is not kept, if it is not, goes there too, as a warning. When
// it goes, the previous sink takes every line again.
class PlayerLog {
public:
    static constexpr std::string_view FileName = "boxing.log";

    // The log file in `folder`; an empty folder (no home to put it in) keeps no file.
    PlayerLog(const std::filesystem::path& folder, bool verbose,
              std::uintmax_t sizeLimit = LogFile::DefaultSizeLimit);
    ~PlayerLog();
    PlayerLog(const PlayerLog&) = delete;
    PlayerLog& operator=(const PlayerLog&) = delete;

private:
    void Write(LogLevel level, std::string_view line);

    Log::Sink _terminal;
    bool _verbose;
    std::optional<LogFile> _file;
};

}  // namespace Engine
