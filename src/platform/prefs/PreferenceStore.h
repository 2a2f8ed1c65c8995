#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceJournal.h"
#include "platform/prefs/PreferenceValue.h"

namespace Engine {

class PreferenceDatabase;

// Small typed settings by key, kept in one SQLite file. Reads come from memory. A write stays in
// this process until the next Save, which commits every change since the last one durably: once
// Save returns true the values survive a killed process or a power cut. What is still unsaved
// when the store is destroyed is saved then, as at an orderly quit.
//
// A file that is damaged never stops the game: it is reported in the log, kept aside under a new
// name, and the store starts empty in a fresh file. A file that can be read but not written gives
// its values and the store goes on in memory; one that cannot be read is left untouched and the
// store starts empty in memory. Either way the log says once that changes will not be kept, and
// every Save returns false.
class PreferenceStore {
public:
    // Opens (or creates) `file`, whose commits `journal` keeps whole. An empty path keeps the
    // store in memory only.
    explicit PreferenceStore(std::filesystem::path file,
                             PreferenceJournal journal = BuildsPreferenceJournal());
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    const std::filesystem::path& FilePath() const { return _file; }
    // False when no file could be opened: values then last only as long as the process.
    bool IsPersistent() const { return _database != nullptr; }

    // Whatever the type of the value stored under it.
    bool HasKey(std::string_view key) const;
    // A key that is missing, or that holds a value of another type, gives `defaultValue`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // A write replaces the value under the key whatever its type was.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every change since the last save in one durable transaction. False when it could
    // not (with the reason in the log at the first failure of the store's life, unless the store
    // is in memory only and has said so); the changes are then kept and tried again at the next
    // save.
    bool Save();
    bool HasUnsavedChanges() const { return _deleteAllUnsaved || !_unsavedKeys.empty(); }

private:
    void Set(std::string_view key, PreferenceValue value);
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    std::unique_ptr<PreferenceDatabase> _database;
    PreferenceEntries _values;
    // What Save has to write: the keys touched since, and whether the table was emptied first.
    PreferenceKeys _unsavedKeys;
    bool _deleteAllUnsaved = false;
};

}  // namespace Engine
