#pragma once

#include <string>

namespace Engine {

// Facts about the machine the game runs on.
class SystemInfo {
public:
    SystemInfo() = delete;

    // This machine and user's identifier for this application: 32 lower-case hexadecimal digits,
    // the same at every start (see MakeDeviceIdentifier). Worked out once per process.
    static const std::string& DeviceUniqueIdentifier();
};

}  // namespace Engine
