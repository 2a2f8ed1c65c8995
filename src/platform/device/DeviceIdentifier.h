#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Where a device identifier comes from.
struct DeviceIdentifierSources {
    // Files that may hold the machine id (32 hexadecimal digits), tried in order.
    std::vector<std::filesystem::path> machineIdFiles;
    // Where an identifier made up for want of a machine id is kept; empty: nowhere.
    std::filesystem::path dataDirectory;
    std::string applicationIdentifier;

    // /etc/machine-id, then /var/lib/dbus/machine-id, and the game's data directory (the one the
    // preferences live in, so that the host's --data-dir moves both).
    static DeviceIdentifierSources ForThisMachine(std::string applicationIdentifier);
};

// An identifier of this machine and user for this application, 32 lower-case hexadecimal digits,
// the same at every start.
//
// The machine id itself never leaves the machine: it is a secret of the system, and servers that
// saw it could link the user across applications. What is sent is HMAC-SHA256 keyed with the
// machine id over the application identifier, cut to 128 bits, as systemd recommends for
// application-specific ids. Without a readable machine id, a random identifier is made once and
// kept in `device-id` in the data directory; when it cannot be kept, a warning says that the
// identifier will change at the next start.
std::string MakeDeviceIdentifier(const DeviceIdentifierSources& sources);

}  // namespace Engine
