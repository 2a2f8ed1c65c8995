/*
 * Gathers what is written in memory and hands it to the descriptor as one record at each flush.
 * The first failure is remembered in the buffer, which from then on refuses characters and
 * flushes, so nothing lands behind a broken record. Where the file allows it, the part of the
 * record that got through is cut off again.
 */
#include "platform/core/WholeRecordStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/FileWrite.h"

namespace Engine {

WholeRecordStream::WholeRecordStream(int descriptor) : std::ostream(nullptr) {
    _records.descriptor = descriptor;
    // The base is constructed before the member, so the buffer can only be attached here.
    rdbuf(&_records);
}

WholeRecordStream::~WholeRecordStream() {
    // What was not flushed is no whole record: it is left out.
    if (_records.owned) {
        ::close(_records.descriptor);
    }
}

std::unique_ptr<WholeRecordStream> WholeRecordStream::Create(const std::filesystem::path& file,
                                                             int& error) {
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        error = errno;
        return nullptr;
    }
    error = 0;
    auto stream = std::make_unique<WholeRecordStream>(descriptor);
    stream->_records.owned = true;
    return stream;
}

bool WholeRecordStream::Close() {
    flush();
    if (_records.owned) {
        _records.owned = false;
        // An earlier write error is kept, since it tells more than the failure to close.
        if (::close(_records.descriptor) != 0 && _records.error == 0) {
            _records.error = errno;
            setstate(std::ios::badbit);
        }
    }
    return _records.error == 0;
}

WholeRecordStream::RecordBuffer::int_type WholeRecordStream::RecordBuffer::overflow(int_type c) {
    if (error != 0) {
        return traits_type::eof();
    }
    // The buffer sets up no put area, so single characters arrive here one by one; eof carries
    // none.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        _pending.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize WholeRecordStream::RecordBuffer::xsputn(const char* text, std::streamsize count) {
    if (error != 0) {
        return 0;
    }
    _pending.append(text, static_cast<std::size_t>(count));
    return count;
}

int WholeRecordStream::RecordBuffer::sync() {
    if (error != 0) {
        return -1;
    }
    // A flush with nothing pending must not count as a record.
    if (_pending.empty()) {
        return 0;
    }
    std::size_t partial = 0;
    error = WriteAll(descriptor, _pending, partial);
    _pending.clear();
    if (error != 0) {
        CutBack(partial);
        // The stream answers -1 by setting its badbit.
        return -1;
    }
    ++written;
    return 0;
}

// The bytes of the record that did reach the file are the last ones before its position, however
// it was opened (appending, or shared with another writer before this record).
void WholeRecordStream::RecordBuffer::CutBack(std::size_t partial) const {
    struct stat file {};
    if (partial == 0 || ::fstat(descriptor, &file) != 0 || !S_ISREG(file.st_mode)) {
        return;
    }
    const off_t end = ::lseek(descriptor, 0, SEEK_CUR);
    if (end < static_cast<off_t>(partial)) {
        return;
    }
    // With the position at 130 and 30 bytes of the record written, the file is cut to 100.
    const off_t whole = end - static_cast<off_t>(partial);
    if (::ftruncate(descriptor, whole) == 0) {
        ::lseek(descriptor, whole, SEEK_SET);
    }
}

}  // namespace Engine
