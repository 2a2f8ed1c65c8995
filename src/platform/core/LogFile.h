#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// A player's log on disk, as a phone game keeps one: lines appended to `file` as they come, each
// written through at once so that a crash loses none. The file is kept under a size limit: a line
// that would take it past the limit first moves it to `file` + ".1" (in place of the one before)
// and starts it afresh, so at most two files' worth is ever kept.
//
// Written with the care of every file of ours: only a regular file of one name is appended to;
// a symbolic link, a pipe, a device or a file with other hard links is left alone and the log is
// not kept. Nothing it meets stops the game (a read-only folder, a full disk): it gives up the
// file and says why, once, naming the file, to the `givenUp` it was made with.
class LogFile {
public:
    static constexpr std::uintmax_t DefaultSizeLimit = 1024 * 1024;
    static constexpr std::string_view PreviousSuffix = ".1";

    // Opens `file` for appending, making its folder if need be; a file already at the limit is
    // moved aside first.
    using GivenUp = std::function<void(std::string_view reason)>;

    LogFile(std::filesystem::path file, GivenUp givenUp,
            std::uintmax_t sizeLimit = DefaultSizeLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends `line` and a line break (a line longer than the limit is cut to fit). Returns false
    // when the file has been given up, now or before.
    bool Append(std::string_view line);
    bool IsOpen() const { return _descriptor >= 0; }

private:
    void Open();
    bool Rotate();
    void GiveUp(const std::string& what, int error);

    std::filesystem::path _file;
    GivenUp _givenUp;
    std::uintmax_t _sizeLimit;
    int _descriptor = -1;
    std::uintmax_t _size = 0;
    bool _givenUpOnce = false;
};

}  // namespace Engine
