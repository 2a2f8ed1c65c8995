#include "platform/device/DeviceIdentifier.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "platform/core/FileWrite.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/prefs/PersistentStorage.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Engine {
namespace {

constexpr std::size_t IdentifierBytes = 16;
constexpr const char* KeptIdentifierFile = "device-id";

std::string ToHex(const unsigned char* bytes, std::size_t count) {
    constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0f];
    }
    return hex;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The 16 bytes of 32 hexadecimal digits, or nothing when the text is not that.
std::optional<std::array<unsigned char, IdentifierBytes>> ParseIdentifier(std::string_view text) {
    if (text.size() != IdentifierBytes * 2) {
        return std::nullopt;
    }
    std::array<unsigned char, IdentifierBytes> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return bytes;
}

// The first line of a small file without surrounding blanks; empty when it cannot be read.
std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return {};
    }
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::size_t last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

std::optional<std::array<unsigned char, IdentifierBytes>> ReadMachineId(
    const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& path : files) {
        auto id = ParseIdentifier(ReadFirstLine(path));
        // An all-zero id is what an image carries before its first boot fills it in.
        if (id && std::any_of(id->begin(), id->end(), [](unsigned char b) { return b != 0; })) {
            return id;
        }
    }
    return std::nullopt;
}

std::string DeriveFromMachineId(const std::array<unsigned char, IdentifierBytes>& machineId,
                                const std::string& applicationIdentifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
         reinterpret_cast<const unsigned char*>(applicationIdentifier.data()),
         applicationIdentifier.size(), digest.data(), &length);
    return ToHex(digest.data(), IdentifierBytes);
}

// Exactly as ToHex writes one, so that what is read back is sent unchanged.
bool IsWrittenIdentifier(std::string_view text) {
    return text.size() == IdentifierBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The C++ runtime's entropy: natively the processor's generator or the kernel's; in WebAssembly
// getentropy, which is the browser's crypto.getRandomValues (node's crypto.randomBytes).
std::string RandomIdentifier() {
    std::random_device device;
    std::array<unsigned char, IdentifierBytes> bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(device() & 0xff);
    }
    return ToHex(bytes.data(), bytes.size());
}

// Written as every file of ours is (see WriteFileAtomically): a crash never leaves half an id,
// and nothing planted in the folder is followed. The reason it could not be, or "".
std::string KeepIdentifier(const std::filesystem::path& directory, const std::string& identifier) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        return QuotedPath(directory) + ": " + error.message();
    }
    std::string failure = WriteFileAtomically(directory / KeptIdentifierFile, identifier + "\n",
                                              FileAccess::OwnerOnly);
    if (failure.empty()) {
        PersistentStorage::Written();
    }
    return failure;
}

std::string KeptOrNewIdentifier(const std::filesystem::path& directory) {
    if (directory.empty()) {
        Log::Warning(
            "No machine id and no data directory: the device identifier will change at the next "
            "start");
        return RandomIdentifier();
    }
    const std::filesystem::path path = directory / KeptIdentifierFile;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const std::string kept = ReadFirstLine(path);
        if (IsWrittenIdentifier(kept)) {
            return kept;
        }
        Log::Warning("Device identifier file " + QuotedPath(path) +
                     " holds no valid identifier; making a new one");
    }
    std::string made = RandomIdentifier();
    if (const std::string failure = KeepIdentifier(directory, made); !failure.empty()) {
        Log::Warning("Can't write the device identifier to " + QuotedPath(path) + " (" + failure +
                     "): it will change at the next start");
    }
    return made;
}

}  // namespace

DeviceIdentifierSources DeviceIdentifierSources::ForThisMachine(std::string applicationIdentifier) {
    return {{"/etc/machine-id", "/var/lib/dbus/machine-id"},
            PlayerPrefs::DataDirectory(),
            std::move(applicationIdentifier)};
}

std::string MakeDeviceIdentifier(const DeviceIdentifierSources& sources) {
    if (auto machineId = ReadMachineId(sources.machineIdFiles)) {
        return DeriveFromMachineId(*machineId, sources.applicationIdentifier);
    }
    return KeptOrNewIdentifier(sources.dataDirectory);
}

}  // namespace Engine
