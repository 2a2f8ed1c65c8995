/*
 * Answers reads from the _values map and puts writes there too, noting each touched key in
 * _unsavedKeys. Save hands both to the database, which writes a noted key as _values holds it at
 * that moment, so a key set three times between saves is written once, with its last value. No
 * lock guards these members, so calls from several threads must be serialized by the caller.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/prefs/PersistentStorage.h"
#include "platform/prefs/PreferenceDatabase.h"

namespace Engine {

PreferenceStore::PreferenceStore(std::filesystem::path file, PreferenceJournal journal)
    : _file(std::move(file)) {
    if (!_file.empty()) {
        // Loaded entries go straight into _values without being noted as unsaved, so a store that
        // is only read has nothing to commit. A null result may still have filled _values.
        _database = PreferenceDatabase::Open(_file, _values, journal);
    }
}

PreferenceStore::~PreferenceStore() {
    if (HasUnsavedChanges()) {
        Save();
    }
}

template <class T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    // get_if gives null when the variant holds another type, so a mismatch looks like a missing
    // key to the getters. The pointer aims into the map and must not be kept across a write.
    return entry == _values.end() ? nullptr : std::get_if<T>(&entry->second);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    const auto entry = _values.find(key);
    if (entry != _values.end()) {
        entry->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _unsavedKeys.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto entry = _values.find(key);
    if (entry != _values.end()) {
        _values.erase(entry);
    }
    // Even when it is not in memory: the file may hold a row that could not be read.
    _unsavedKeys.emplace(key);
}

void PreferenceStore::DeleteAll() {
    // Keys noted earlier can be dropped because emptying the table covers them. Set "a",
    // DeleteAll, then set "b" leaves the flag and "b", so Save clears the table and writes "b"
    // alone.
    _values.clear();
    _unsavedKeys.clear();
    _deleteAllUnsaved = true;
}

bool PreferenceStore::Save() {
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (_database == nullptr) {
        // Said once, when the file could not be had; a line at every save would bury the log.
        return false;
    }
    if (!_database->Commit(_deleteAllUnsaved, _unsavedKeys, _values)) {
        return false;
    }
    // Reached only after a successful commit; clearing earlier would lose the changes that a
    // failed save has to retry.
    _unsavedKeys.clear();
    _deleteAllUnsaved = false;
    PersistentStorage::Written();
    return true;
}

}  // namespace Engine
