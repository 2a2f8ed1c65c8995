#include "platform/prefs/PreferenceDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PrivateCopy.h"
#include "platform/prefs/SideFiles.h"

namespace Engine {
namespace {

// The type tag stored beside each value. SQLite's own column types cannot tell a NaN float (which
// it stores as NULL) from a missing value, so the tag is the authority.
enum class StoredKind : std::int64_t { Int = 0, Float = 1, String = 2 };

// Text and keys are bound for the duration of one step only, so SQLite need not copy them.
constexpr sqlite3_destructor_type Borrowed = nullptr;

// A second copy of the game may hold the file for a moment; waiting a little beats failing a save.
constexpr int BusyTimeoutMilliseconds = 1000;

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Only these say that the file itself is broken; anything else (no right to write, a folder that
// is read-only, another process, a full disk) leaves an intact file that must never be moved.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

constexpr std::string_view InMemoryOnly =
    "preferences are kept in memory only and changes will not be kept";

// 0 when the file can be opened for reading, else the reason (errno).
int ReadableOrErrno(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return errno;
    }
    ::close(descriptor);
    return 0;
}

// Where the file really is: SQLite, asked not to follow links, refuses a link anywhere in the path
// it is given, but the folders above the file are the player's own to link (a home folder on
// another disk). Only the file and its journals, which are checked before opening, must not be.
std::filesystem::path BehindFolderLinks(const std::filesystem::path& file) {
    const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), error);
    return error ? absolute : folder / absolute.filename();
}

// A file: URI, so that a path with '?' or '#' in it stays a path and the read-only modes can be
// asked for.
std::string FileUri(const std::filesystem::path& file, PreferenceDatabase::Access access) {
    const std::string path = BehindFolderLinks(file).string();
    std::string uri = "file:";
    constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0x0f];
        }
    }
    switch (access) {
        case PreferenceDatabase::Access::ReadWrite:
            return uri + "?mode=rwc";
        case PreferenceDatabase::Access::ReadOnly:
            return uri + "?mode=ro";
        case PreferenceDatabase::Access::Unchanging:
            return uri + "?mode=ro&immutable=1";
    }
    return uri;
}

// A new file, or a new folder, is only durable once the directory entry naming it is. SQLite
// syncs the directory for its journals but not for the database file it creates.
void SyncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

void SyncDirectoriesUpTo(std::filesystem::path directory, const std::filesystem::path& last) {
    while (true) {
        SyncDirectory(directory);
        if (directory == last || !directory.has_relative_path()) {
            return;
        }
        directory = directory.parent_path();
    }
}

std::array<std::filesystem::path, 4> FileAndJournals(const std::filesystem::path& file) {
    return {file, SideFile(file, "-wal"), SideFile(file, "-journal"), SideFile(file, "-shm")};
}

// What creating `file` may leave of itself when it fails part way (a full disk, the file-size
// limit): the file and the journals that are not there before it.
std::vector<std::filesystem::path> NotThereYet(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> absent;
    for (const std::filesystem::path& path : FileAndJournals(file)) {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
            absent.push_back(path);
        }
    }
    return absent;
}

// A file that could not be created is not left half made, for the next start to find.
void RemoveMadeFiles(const std::vector<std::filesystem::path>& made) {
    for (const std::filesystem::path& path : made) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
}

std::filesystem::path FirstExistingAncestor(std::filesystem::path directory) {
    std::error_code error;
    while (directory.has_relative_path() && !std::filesystem::exists(directory, error)) {
        directory = directory.parent_path();
    }
    return directory;
}

std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* row) {
    const int storedType = sqlite3_column_type(row, 2);
    switch (static_cast<StoredKind>(sqlite3_column_int64(row, 1))) {
        case StoredKind::Int:
            if (storedType == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(row, 2);
                if (value >= std::numeric_limits<std::int32_t>::min() &&
                    value <= std::numeric_limits<std::int32_t>::max()) {
                    return static_cast<std::int32_t>(value);
                }
            }
            break;
        case StoredKind::Float:
            if (storedType == SQLITE_FLOAT) {
                return static_cast<float>(sqlite3_column_double(row, 2));
            }
            if (storedType == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            break;
        case StoredKind::String:
            if (storedType == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            }
            break;
    }
    return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

}  // namespace

struct PreferenceDatabase::Attempt {
    // Only for a file that is written; a reading gives its entries and nothing else.
    std::unique_ptr<PreferenceDatabase> database;
    int code = SQLITE_OK;
    std::string message;

    bool Succeeded() const { return code == SQLITE_OK; }
};

void PreferenceDatabase::ConnectionCloser::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

void PreferenceDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceDatabase::~PreferenceDatabase() = default;

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(const std::filesystem::path& file,
                                                             PreferenceEntries& entries,
                                                             PreferenceJournal journal) {
    entries.clear();
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::filesystem::path existingAncestor = FirstExistingAncestor(folder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Preferences folder " + QuotedPath(folder) + " cannot be created (" +
                   error.message() + "); " + std::string(InMemoryOnly));
        return nullptr;
    }
    // SQLite would follow a link to wherever it points, say a system file when run as root, and
    // would wait for ever for the other end of a pipe.
    for (const std::filesystem::path& path : FileAndJournals(file)) {
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (std::filesystem::is_symlink(status)) {
            Log::Error("Preferences file " + QuotedPath(path) +
                       " is a symbolic link, which is not followed; " + std::string(InMemoryOnly));
            return nullptr;
        }
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            Log::Error("Preferences file " + QuotedPath(path) +
                       " is not a regular file, which is not opened; " + std::string(InMemoryOnly));
            return nullptr;
        }
    }
    // When in doubt the file counts as existing: it must then never be replaced.
    const bool existed = std::filesystem::exists(file, error) || error;
    if (existed) {
        if (const int reason = ReadableOrErrno(file); reason != 0) {
            Log::Error("Preferences file " + QuotedPath(file) + " cannot be read (" +
                       std::strerror(reason) + "); it is left untouched and " +
                       std::string(InMemoryOnly));
            return nullptr;
        }
        for (const std::filesystem::path& side : MakeSideFilesWritable(file)) {
            Log::Warning("Preferences file " + QuotedPath(file) + ": its side file " +
                         QuotedPath(side) +
                         " was left read-only, by a run that could not write, and is made "
                         "writable again");
        }
    }

    const std::vector<std::filesystem::path> absent = NotThereYet(file);
    Attempt attempt = TryOpen(file, entries, Access::ReadWrite, journal);
    if (attempt.database) {
        if (!existed) {
            SyncDirectoriesUpTo(folder, existingAncestor);
        }
        return std::move(attempt.database);
    }
    entries.clear();
    if (!existed) {
        RemoveMadeFiles(absent);
        Log::Error("Preferences file " + QuotedPath(file) + " cannot be created (" +
                   attempt.message + "); " + std::string(InMemoryOnly));
        return nullptr;
    }
    if (!IsDamage(attempt.code)) {
        // Intact but not writable here (a read-only file or folder, another user's file): what
        // it holds still counts, the agreement first of all.
        Attempt reading = ReadFromCopy(file, entries, journal);
        if (!reading.Succeeded() && !IsDamage(reading.code)) {
            entries.clear();
            // Without a copy, only a reader that takes the file as unchanging opens it without
            // making SQLite's shared index beside it; it cannot see what a log beside it holds.
            reading = TryOpen(file, entries, Access::Unchanging, journal);
        }
        if (reading.Succeeded()) {
            Log::Error("Preferences file " + QuotedPath(file) + " cannot be written (" +
                       attempt.message +
                       "); its preferences are used, but changes will not be "
                       "kept");
            return nullptr;
        }
        entries.clear();
        if (!IsDamage(reading.code)) {
            Log::Error("Preferences file " + QuotedPath(file) + " cannot be opened (" +
                       attempt.message + "); it is left untouched and " +
                       std::string(InMemoryOnly));
            return nullptr;
        }
        attempt = std::move(reading);
    }

    const std::optional<std::filesystem::path> aside = SetAsideDamagedFile(file, error);
    if (!aside) {
        Log::Error("Preferences file " + QuotedPath(file) + " is damaged (" + attempt.message +
                   ") and cannot be moved aside (" + error.message() +
                   "); it is left as it is and " + std::string(InMemoryOnly));
        return nullptr;
    }
    Log::Error("Preferences file " + QuotedPath(file) + " is damaged (" + attempt.message +
               "); it was kept as " + QuotedPath(*aside) + " and the preferences start empty");
    const std::vector<std::filesystem::path> absentAfterSettingAside = NotThereYet(file);
    Attempt fresh = TryOpen(file, entries, Access::ReadWrite, journal);
    if (!fresh.database) {
        RemoveMadeFiles(absentAfterSettingAside);
        entries.clear();
        Log::Error("Preferences file " + QuotedPath(file) + " cannot be created (" + fresh.message +
                   "); " + std::string(InMemoryOnly));
        return nullptr;
    }
    SyncDirectory(folder);
    return std::move(fresh.database);
}

PreferenceDatabase::Attempt PreferenceDatabase::TryOpen(const std::filesystem::path& file,
                                                        PreferenceEntries& entries, Access access,
                                                        PreferenceJournal journal) {
    Attempt attempt;
    auto database = std::make_unique<PreferenceDatabase>(OpenKey{});
    database->_file = file;
    auto fail = [&](int code, std::string message) {
        attempt.code = code != SQLITE_OK ? code : SQLITE_ERROR;
        attempt.message = std::move(message);
        return std::move(attempt);
    };

    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI |
                      (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READONLY);
    const int opened = sqlite3_open_v2(FileUri(file, access).c_str(), &connection, flags, nullptr);
    database->_connection.reset(connection);
    if (opened != SQLITE_OK) {
        return fail(opened,
                    connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(opened));
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    // SQLite quietly falls back to reading when the file is write-protected; every save would fail.
    if (access == Access::ReadWrite && sqlite3_db_readonly(connection, "main") == 1) {
        return fail(SQLITE_READONLY, "it is write-protected");
    }

    // A damaged page may otherwise only show up in the middle of some later save.
    Statement check;
    if (!database->Prepare(check, "PRAGMA quick_check")) {
        return fail(sqlite3_extended_errcode(connection), database->_lastError);
    }
    const int checked = sqlite3_step(check.get());
    if (checked == SQLITE_ROW) {
        std::string verdict = ColumnText(check.get(), 0);
        if (verdict != "ok") {
            // SQLite lists one problem a line; the log wants one line.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            return fail(SQLITE_CORRUPT, verdict);
        }
    } else if (checked != SQLITE_DONE) {
        return fail(checked, sqlite3_errmsg(connection));
    }
    check.reset();
    if (access != Access::ReadWrite) {
        if (!database->ReadAll(entries)) {
            return fail(sqlite3_extended_errcode(connection), database->_lastError);
        }
        return attempt;
    }

    // Write-ahead log: a commit appends to one file and syncs it once, and the database file is
    // only rewritten at checkpoints. With synchronous=FULL that sync happens before the commit
    // returns, so a saved value survives a killed process and a power cut. Where WAL is not
    // wanted or cannot be had (it needs shared memory), a rollback journal needs EXTRA to make its
    // deletion, which is the commit, durable too.
    Statement journalMode;
    if (!database->Prepare(journalMode, journal == PreferenceJournal::WriteAheadLog
                                            ? "PRAGMA journal_mode=WAL"
                                            : "PRAGMA journal_mode=DELETE") ||
        sqlite3_step(journalMode.get()) != SQLITE_ROW) {
        return fail(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
    }
    const bool writeAheadLog = ColumnText(journalMode.get(), 0) == "wal";
    journalMode.reset();
    const char* settings = writeAheadLog ? "PRAGMA synchronous=FULL; PRAGMA fullfsync=ON; "
                                           "PRAGMA checkpoint_fullfsync=ON;"
                                         : "PRAGMA synchronous=EXTRA; PRAGMA fullfsync=ON;";
    if (sqlite3_exec(connection, settings, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(connection, Schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
    }

    if (!database->Prepare(database->_begin, "BEGIN IMMEDIATE") ||
        !database->Prepare(database->_commit, "COMMIT") ||
        !database->Prepare(database->_rollback, "ROLLBACK") ||
        !database->Prepare(database->_deleteAll, "DELETE FROM entries") ||
        !database->Prepare(database->_deleteKey, "DELETE FROM entries WHERE key = ?1") ||
        !database->Prepare(database->_upsert,
                           "INSERT OR REPLACE INTO entries (key, kind, value) "
                           "VALUES (?1, ?2, ?3)") ||
        !database->ReadAll(entries)) {
        return fail(sqlite3_extended_errcode(connection), database->_lastError);
    }
    // SQLite opens a file for writing although the files beside it cannot be written, and says
    // so only at the first save: one that can never succeed.
    if (!database->Run(database->_begin.get()) || !database->Run(database->_rollback.get())) {
        const int code = sqlite3_extended_errcode(connection);
        const std::vector<std::filesystem::path> readOnly = ReadOnlySideFiles(file);
        return fail(code, readOnly.empty()
                              ? database->_lastError
                              : "its side file " + QuotedPath(readOnly.front()) + " is read-only");
    }
    attempt.database = std::move(database);
    return attempt;
}

PreferenceDatabase::Attempt PreferenceDatabase::ReadFromCopy(const std::filesystem::path& file,
                                                             PreferenceEntries& entries,
                                                             PreferenceJournal journal) {
    std::string error;
    const std::optional<PrivateCopy> copy = PrivateCopy::Make(file, error);
    if (!copy) {
        Attempt failed;
        failed.code = SQLITE_CANTOPEN;
        failed.message = std::move(error);
        return failed;
    }
    // Opened for writing, although only read: a rollback journal that a killed writer left must be
    // played back before the file can be read, and SQLite does that only on a connection that may
    // write. The copy is ours to change.
    Attempt reading = TryOpen(copy->File(), entries, Access::ReadWrite, journal);
    // Closed before its folder goes.
    reading.database.reset();
    return reading;
}

bool PreferenceDatabase::ReadAll(PreferenceEntries& entries) {
    Statement select;
    if (!Prepare(select, "SELECT key, kind, value FROM entries")) {
        return false;
    }
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        if (std::optional<PreferenceValue> value = DecodeValue(select.get())) {
            entries.insert_or_assign(std::move(key), std::move(*value));
        } else {
            // One odd row is no reason to give up the rest; it stays in the file untouched.
            Log::Warning("Preferences file " + QuotedPath(_file) + ": the value of key " +
                         Quoted(key) + " has an unknown type and is ignored");
        }
    }
    if (stepped != SQLITE_DONE) {
        _lastError = sqlite3_errmsg(_connection.get());
        return false;
    }
    return true;
}

bool PreferenceDatabase::Commit(bool deleteAll, const PreferenceKeys& changedKeys,
                                const PreferenceEntries& entries) {
    if (WriteChanges(deleteAll, changedKeys, entries)) {
        return true;
    }
    if (sqlite3_get_autocommit(_connection.get()) == 0) {
        const std::string cause = _lastError;
        Run(_rollback.get());
        _lastError = cause;
    }
    // Said once: a game that saves at every change would otherwise fill the log with it.
    if (!_saveFailureSaid) {
        _saveFailureSaid = true;
        Log::Error("Preferences could not be saved to " + QuotedPath(_file) + " (" + _lastError +
                   "); later failures to save are not repeated");
    }
    return false;
}

bool PreferenceDatabase::WriteChanges(bool deleteAll, const PreferenceKeys& changedKeys,
                                      const PreferenceEntries& entries) {
    if (!Run(_begin.get()) || (deleteAll && !Run(_deleteAll.get()))) {
        return false;
    }
    for (const std::string& key : changedKeys) {
        const auto entry = entries.find(key);
        const bool written = entry == entries.end()
                                 ? BindKey(_deleteKey.get(), key) && Run(_deleteKey.get())
                                 : BindKey(_upsert.get(), key) &&
                                       BindValue(_upsert.get(), entry->second) &&
                                       Run(_upsert.get());
        if (!written) {
            return false;
        }
    }
    return Run(_commit.get());
}

bool PreferenceDatabase::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                          &prepared, nullptr);
    statement.reset(prepared);
    if (result != SQLITE_OK) {
        _lastError = sqlite3_errmsg(_connection.get());
        return false;
    }
    return true;
}

bool PreferenceDatabase::Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    const bool succeeded = result == SQLITE_DONE || result == SQLITE_ROW;
    if (!succeeded) {
        _lastError = sqlite3_errmsg(_connection.get());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return succeeded;
}

bool PreferenceDatabase::BindKey(sqlite3_stmt* statement, const std::string& key) {
    if (sqlite3_bind_text64(statement, 1, key.data(), key.size(), Borrowed, SQLITE_UTF8) !=
        SQLITE_OK) {
        _lastError = sqlite3_errmsg(_connection.get());
        return false;
    }
    return true;
}

bool PreferenceDatabase::BindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
    int result = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        result = sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredKind::Int));
        if (result == SQLITE_OK) {
            result = sqlite3_bind_int64(statement, 3, *integer);
        }
    } else if (const auto* real = std::get_if<float>(&value)) {
        result = sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredKind::Float));
        if (result == SQLITE_OK) {
            result = std::isnan(*real) ? sqlite3_bind_null(statement, 3)
                                       : sqlite3_bind_double(statement, 3, *real);
        }
    } else {
        const auto& text = std::get<std::string>(value);
        result = sqlite3_bind_int64(statement, 2, static_cast<sqlite3_int64>(StoredKind::String));
        if (result == SQLITE_OK) {
            result =
                sqlite3_bind_text64(statement, 3, text.data(), text.size(), Borrowed, SQLITE_UTF8);
        }
    }
    if (result != SQLITE_OK) {
        _lastError = sqlite3_errmsg(_connection.get());
        return false;
    }
    return true;
}

}  // namespace Engine
