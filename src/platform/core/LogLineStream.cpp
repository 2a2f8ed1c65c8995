/*
 * Gathers characters into a line and logs it, without its break, when the break comes; with no put
 * area set, each character reaches overflow.
 */
#include "platform/core/LogLineStream.h"

namespace Engine {

LogLineStream::LogLineStream(LogLevel level) : std::ostream(nullptr), _buffer(level) {
    // The base is built before _buffer, so the buffer is attached here, which also clears the null
    // buffer's badbit.
    rdbuf(&_buffer);
}

LogLineStream::~LogLineStream() {
    _buffer.LogWhatIsLeft();
}

void LogLineStream::LineBuffer::LogWhatIsLeft() {
    if (!_line.empty()) {
        Log::Write(_level, _line);
        _line.clear();
    }
}

LogLineStream::LineBuffer::int_type LogLineStream::LineBuffer::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
        return traits_type::not_eof(character);
    }
    const char written = traits_type::to_char_type(character);
    if (written == '\n') {
        Log::Write(_level, _line);
        _line.clear();
    } else {
        _line.push_back(written);
    }
    return character;
}

}  // namespace Engine
