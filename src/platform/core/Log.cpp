/*
 * Passes each log line to one sink shared by the whole program, stderr until another is set. A
 * capture puts in its own sink and hands the old one back when destroyed, so nested captures must
 * end in reverse order.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace Engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink = &Log::WriteToStderr;
    return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::WriteToStderr(LogLevel, std::string_view message) {
    // A view need not end in a null, so its length goes along as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(_previous));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : _lines) {
        if (line.level == level && line.text == text) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
