#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace BaseModule::Tools {

// The one place the game keeps settings and flags between runs: named properties for its own
// switches, typed access by key, and integer arrays as text, all over the platform's preference
// store. Every write is saved at once, so a flag set just before the game is killed is still set
// at the next start. Static only: the preference store is the state.
class Storage {
public:
    Storage() = delete;

    static constexpr std::string_view LicenseAgreementShownKey = "license_agreement_shown";
    static constexpr std::string_view SoundsEnabledKey = "sounds_enabled";
    static constexpr std::string_view VibroEnabledKey = "vibro_enabled";

    // Raised after a write of the property, with the new value, even when it did not change.
    static Engine::Event<Storage, bool> OnSoundEnableChanged;
    static Engine::Event<Storage, bool> OnVibroEnableChanged;

    // Booleans are stored as 1 and 0; only a stored 1 reads as true.
    static bool LicenseAgreementWasShown();
    static void SetLicenseAgreementWasShown(bool value);
    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool value);
    static bool VibroEnabled();
    static void SetVibroEnabled(bool value);

    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view value);
    static std::int32_t GetInt(std::string_view key, std::int32_t def);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float value);
    static bool GetBool(std::string_view key, bool defValue);
    // Raises no event, whatever the key.
    static void SetBool(std::string_view key, bool value);

    // `defValues` when the key is absent. A stored text that does not decode is logged and gives
    // an empty array, never the default nor a part of the array; the text itself is left alone.
    static std::optional<std::vector<std::int32_t>> GetArray(
        std::string_view key, std::optional<std::vector<std::int32_t>> defValues = std::nullopt);
    static void SetArray(std::string_view key, std::span<const std::int32_t> array);

    // Removes every key of the preference store, not only the ones above. Saved at the next save.
    static void Clear();
};

}  // namespace BaseModule::Tools
