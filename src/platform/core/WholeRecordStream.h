#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace Engine {

// An output stream of records (a line of a trace, a frame of a recording), each of which reaches
// its file whole or not at all, so that a file cut short (a full disk, the file-size limit, a
// closed pipe) still ends at the end of a record and reads back. A record is what was written
// since the last flush: it is kept in memory until the flush writes it. A write that fails takes
// a regular file back to the end of the last whole record and leaves the stream bad, with the
// reason in Error(); nothing is written after it.
class WholeRecordStream : public std::ostream {
public:
    // Writes to `descriptor`, which stays open afterwards (standard output).
    explicit WholeRecordStream(int descriptor);
    ~WholeRecordStream() override;
    WholeRecordStream(const WholeRecordStream&) = delete;
    WholeRecordStream& operator=(const WholeRecordStream&) = delete;

    // Creates `file`, or empties it, and writes to it; null with the reason in `error` when it
    // cannot be opened.
    static std::unique_ptr<WholeRecordStream> Create(const std::filesystem::path& file, int& error);

    // The errno of the write that failed (or of the close), else 0.
    int Error() const { return _records.error; }
    // The records written whole so far.
    std::uint64_t RecordsWritten() const { return _records.written; }
    // Writes what is left and closes a file that Create opened; false (and bad) when that fails.
    bool Close();

private:
    class RecordBuffer : public std::streambuf {
    public:
        int descriptor = -1;
        bool owned = false;
        int error = 0;
        std::uint64_t written = 0;

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        void CutBack(std::size_t partial) const;

        std::string _pending;
    };

    RecordBuffer _records;
};

}  // namespace Engine
