#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

// An output stream whose every line becomes one log line of `level`: code that reports on a
// stream (the host's "boxing: …" lines) reaches wherever the log goes, the player's log file
// included. A line is logged when its line break comes; what is left without one is logged when
// the stream goes.
class LogLineStream : public std::ostream {
public:
    explicit LogLineStream(LogLevel level);
    ~LogLineStream() override;
    LogLineStream(const LogLineStream&) = delete;
    LogLineStream& operator=(const LogLineStream&) = delete;

private:
    class LineBuffer : public std::streambuf {
    public:
        explicit LineBuffer(LogLevel level) : _level(level) {}
        void LogWhatIsLeft();

    protected:
        int_type overflow(int_type character) override;

    private:
        LogLevel _level;
        std::string _line;
    };

    LineBuffer _buffer;
};

}  // namespace Engine
