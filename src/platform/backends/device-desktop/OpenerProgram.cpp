/*
 * Starts the opener program as a child process with the address as its one argument. An empty
 * result means only that it started; otherwise the text says why not.
 */
#include <cstring>

#include "platform/device/BrowserHandOff.h"
#include "platform/device/ChildProcesses.h"
#include "platform/device/OpenableAddress.h"

namespace Engine {

std::string HandToBrowser(std::string_view address, const std::string& opener) {
    const ChildProcesses::SpawnResult spawned =
        ChildProcesses::Shared().Spawn(opener, std::string(address));
    if (spawned.error != 0) {
        return "can't start " + opener + " for \"" + EscapeControlCharacters(address) +
               "\": " + std::strerror(spawned.error);
    }
    return {};
}

}  // namespace Engine
