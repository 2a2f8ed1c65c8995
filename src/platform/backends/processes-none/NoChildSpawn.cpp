#include <cerrno>

#include "platform/device/ChildProcesses.h"

namespace Engine {

// A host that starts no programs (WebAssembly): every start fails as a missing facility does.
ChildProcesses::SpawnResult ChildProcesses::Spawn(const std::string& /*program*/,
                                                  const std::string& /*argument*/) {
    return {-1, ENOSYS};
}

}  // namespace Engine
