/*
 * Makes the identifier from this machine's sources on the first call; later calls return a
 * reference to that same string.
 */
#include "platform/device/SystemInfo.h"

#include "platform/device/Application.h"
#include "platform/device/DeviceIdentifier.h"

namespace Engine {

const std::string& SystemInfo::DeviceUniqueIdentifier() {
    static const std::string identifier = MakeDeviceIdentifier(
        DeviceIdentifierSources::ForThisMachine(std::string(Application::ApplicationIdentifier())));
    return identifier;
}

}  // namespace Engine
