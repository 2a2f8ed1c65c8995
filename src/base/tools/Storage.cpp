/*
 * Reads and writes settings through PlayerPrefs in thin typed layers: booleans travel through the
 * integer accessors, integer arrays as text through the string ones. The sound and vibration
 * setters raise their events after the write has been saved, so a handler that reads the setting
 * back gets the new value.
 */
#include "base/tools/Storage.h"

#include "base/tools/IntArrayText.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace BaseModule::Tools {
namespace {

constexpr std::int32_t StoredTrue = 1;
constexpr std::int32_t StoredFalse = 0;

std::int32_t ToStored(bool value) {
    return value ? StoredTrue : StoredFalse;
}

}  // namespace

Engine::Event<Storage, bool> Storage::OnSoundEnableChanged;
Engine::Event<Storage, bool> Storage::OnVibroEnableChanged;

bool Storage::LicenseAgreementWasShown() {
    return GetBool(LicenseAgreementShownKey, false);
}

void Storage::SetLicenseAgreementWasShown(bool value) {
    SetBool(LicenseAgreementShownKey, value);
}

bool Storage::SoundsEnabled() {
    return GetBool(SoundsEnabledKey, true);
}

void Storage::SetSoundsEnabled(bool value) {
    SetBool(SoundsEnabledKey, value);
    OnSoundEnableChanged.Raise(value);
}

bool Storage::VibroEnabled() {
    return GetBool(VibroEnabledKey, true);
}

void Storage::SetVibroEnabled(bool value) {
    SetBool(VibroEnabledKey, value);
    OnVibroEnableChanged.Raise(value);
}

std::string Storage::GetString(std::string_view key, std::string_view def) {
    return Engine::PlayerPrefs::GetString(key, def);
}

void Storage::SetString(std::string_view key, std::string_view value) {
    Engine::PlayerPrefs::SetString(key, value);
    Engine::PlayerPrefs::Save();
}

std::int32_t Storage::GetInt(std::string_view key, std::int32_t def) {
    return Engine::PlayerPrefs::GetInt(key, def);
}

void Storage::SetInt(std::string_view key, std::int32_t value) {
    Engine::PlayerPrefs::SetInt(key, value);
    Engine::PlayerPrefs::Save();
}

float Storage::GetFloat(std::string_view key, float def) {
    return Engine::PlayerPrefs::GetFloat(key, def);
}

void Storage::SetFloat(std::string_view key, float value) {
    Engine::PlayerPrefs::SetFloat(key, value);
    Engine::PlayerPrefs::Save();
}

bool Storage::GetBool(std::string_view key, bool defValue) {
    // The default is turned into its stored form first, so an absent key passes through the same
    // comparison as a present one; a stored 2 reads as false even where the default is true.
    return GetInt(key, ToStored(defValue)) == StoredTrue;
}

void Storage::SetBool(std::string_view key, bool value) {
    SetInt(key, ToStored(value));
}

std::optional<std::vector<std::int32_t>> Storage::GetArray(
    std::string_view key, std::optional<std::vector<std::int32_t>> defValues) {
    // Keeps an absent key apart from a stored empty text: the first yields the caller's default,
    // the second goes to the decoder.
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return defValues;
    }
    std::optional<std::vector<std::int32_t>> values = DecodeIntArray(GetString(key, ""));
    if (!values) {
        Engine::Log::Info("Problem with parse int array");
        // An engaged optional without elements, which a caller can tell from the nullopt of an
        // absent key read without a default.
        return std::vector<std::int32_t>();
    }
    return values;
}

void Storage::SetArray(std::string_view key, std::span<const std::int32_t> array) {
    SetString(key, EncodeIntArray(array));
}

void Storage::Clear() {
    Engine::PlayerPrefs::DeleteAll();
}

}  // namespace BaseModule::Tools
