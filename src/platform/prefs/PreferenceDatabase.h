#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceJournal.h"
#include "platform/prefs/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preference file on disk: one SQLite connection and the few statements the store needs.
// Private to the prefs module; PreferenceStore is the only user.
class PreferenceDatabase {
    // Only Open makes one; the constructor is public for make_unique.
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    explicit PreferenceDatabase(OpenKey) {}
    // How a connection may use the file: to read and write, to read only, or to read only without
    // making SQLite's lock and index files beside it (for a folder that cannot be written).
    enum class Access { ReadWrite, ReadOnly, Unchanging };

    // Opens `file` (creating it and its folder if needed) and reads every entry into `entries`.
    // Only a file that SQLite finds damaged is set aside under a new name, for a fresh one to
    // take its place. Null, with the reason in the log once, when no file can be written: the
    // caller then keeps its values in memory and the file on disk is left as it is. A file that
    // can be read but not written still gives its entries then, read from a private copy so that
    // nothing is left beside it for a later writer to trip on. The file and its journals are
    // opened only as regular files, never through a symbolic link (nor a pipe, which would keep
    // the opening waiting); the folders above them may be links. A file that is written keeps
    // its commits whole with `journal`.
    static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file,
                                                    PreferenceEntries& entries,
                                                    PreferenceJournal journal);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // One durable transaction: clears the table first if `deleteAll`, then writes each changed key
    // as `entries` now holds it (a key missing from `entries` is deleted). Either all of it
    // reaches the disk or none; false for none, with the reason in the log the first time.
    bool Commit(bool deleteAll, const PreferenceKeys& changedKeys,
                const PreferenceEntries& entries);

private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct Attempt;

    static Attempt TryOpen(const std::filesystem::path& file, PreferenceEntries& entries,
                           Access access, PreferenceJournal journal);
    static Attempt ReadFromCopy(const std::filesystem::path& file, PreferenceEntries& entries,
                                PreferenceJournal journal);
    bool Prepare(Statement& statement, const char* sql);
    bool Run(sqlite3_stmt* statement);
    bool BindKey(sqlite3_stmt* statement, const std::string& key);
    bool BindValue(sqlite3_stmt* statement, const PreferenceValue& value);
    bool WriteChanges(bool deleteAll, const PreferenceKeys& changedKeys,
                      const PreferenceEntries& entries);
    bool ReadAll(PreferenceEntries& entries);

    std::filesystem::path _file;
    // SQLite's text for the last failed call, taken before a reset or rollback can replace it.
    std::string _lastError;
    bool _saveFailureSaid = false;
    // Declared before the statements so that they are finalized before the connection closes.
    Connection _connection;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    Statement _deleteAll;
    Statement _deleteKey;
    Statement _upsert;
};

}  // namespace Engine
